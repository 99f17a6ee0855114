#!/usr/bin/env bash
# Installs what building and testing Zelkora needs on Debian 12, and nothing
# that is already there. Safe to run any number of times.
set -euo pipefail

# Build tools, GoogleTest sources, the Windows cross compiler, Wine, and the
# virtual X screen with the tools the end-to-end tests drive it with.
packages=(
  cmake ninja-build g++ libgtest-dev googletest
  # clang with its sanitizer and libFuzzer runtimes, for the fuzz targets;
  # chattr makes a folder read-only for root in a fault-injection test.
  clang libclang-rt-dev e2fsprogs
  mingw-w64
  wine wine64
  xvfb xdotool xclip x11-utils
  # xrandr defines the monitors of a screen with several of them.
  x11-xserver-utils
  fonts-ipafont-gothic locales python3
  # Wine loads these X extensions at run time; without libxfixes3 the
  # clipboard misses owner changes, without libxrandr2/libxinerama1 the
  # screen size is guessed. They are recommends, so name them here.
  libxrandr2 libxinerama1 libxrender1 libxi6 libxfixes3 libxcursor1 libxcomposite1 libxxf86vm1
)

locale_name=ja_JP.UTF-8

as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "install-deps: need root (or sudo) to run: $*" >&2
    exit 1
  fi
}

is_installed() {
  [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]]
}

has_locale() {
  # locale -a spells it ja_JP.utf8.
  locale -a 2>/dev/null | grep -qixE 'ja_JP\.utf-?8'
}

missing=()
for p in "${packages[@]}"; do
  is_installed "$p" || missing+=("$p")
done

changed=0
if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  changed=1
fi

if ! has_locale; then
  echo "install-deps: generating the $locale_name locale"
  if [[ -f /etc/locale.gen ]] && grep -qE "^#? *${locale_name//./\\.} UTF-8" /etc/locale.gen; then
    as_root sed -i -E "s/^# *(${locale_name//./\\.} UTF-8)/\\1/" /etc/locale.gen
  else
    echo "$locale_name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen
  has_locale || {
    echo "install-deps: the $locale_name locale is still missing" >&2
    exit 1
  }
  changed=1
fi

# The tools must answer, not only be registered with dpkg.
for tool in cmake ninja g++ clang++ chattr x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres wine wineserver \
  Xvfb xdotool xclip xprop xwininfo xrandr python3; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "install-deps: $tool is not on PATH after installing" >&2
    exit 1
  }
done
[[ -f /usr/src/googletest/CMakeLists.txt ]] || {
  echo "install-deps: GoogleTest sources are missing from /usr/src/googletest" >&2
  exit 1
}

if ((changed)); then
  echo "install-deps: done"
else
  echo "install-deps: all dependencies are present; nothing to do"
fi
