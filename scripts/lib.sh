# Shared by run.sh and test.sh: paths, the Wine environment, the Wine prefix
# and the virtual X screen. Source it; it defines functions and variables only.

ZK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZK_BUILD="$ZK_ROOT/build"
ZK_WINE_PREFIX="$ZK_BUILD/wine-prefix"
# Each end-to-end test file copies this one and runs in its copy, under the
# file's own work folder; nothing runs in it, so a copy never catches a
# server writing the registry.
ZK_E2E_WINE_PREFIX="$ZK_BUILD/wine-prefix-e2e"
ZK_E2E_WORK_ROOT="$ZK_BUILD/windows/tests/e2e/work"
ZK_JOBS=$(nproc 2>/dev/null || echo 2)
# The Wine tests spend most of their time waiting for windows and timers, so
# more of them run at once than there are cores.
ZK_WINE_JOBS=${ZK_WINE_JOBS:-$((ZK_JOBS * 3))}

zk_log() { echo "[zelkora] $*"; }

# Code page 932 and Japanese fonts come from the locale; Mono and Gecko are
# never wanted, and their install prompts would stall a headless run.
zk_wine_env() {
  export WINEPREFIX="$ZK_WINE_PREFIX"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LANG=ja_JP.UTF-8
  export LC_ALL=ja_JP.UTF-8
}

# Makes the Wine prefix once, and the end-to-end tests' copy of it. The stamp
# is written only after wineboot has finished and the server has flushed the
# registry, and the copy gets its name only once it is whole, so a run that
# was cut short is redone instead of leaving a half-made prefix.
zk_prepare_wine_prefix() {
  zk_wine_env
  local stamp="$WINEPREFIX/.zelkora-ready"
  mkdir -p "$ZK_BUILD"
  (
    flock 9
    if [[ ! -f "$stamp" ]]; then
      zk_log "preparing the Wine prefix in $WINEPREFIX (once)"
      rm -rf "$WINEPREFIX" "$ZK_E2E_WINE_PREFIX"
      wineboot --init >/dev/null 2>&1
      wineserver -w
      touch "$stamp"
    fi
    if [[ ! -f "$ZK_E2E_WINE_PREFIX/.zelkora-ready" ]]; then
      rm -rf "$ZK_E2E_WINE_PREFIX" "$ZK_E2E_WINE_PREFIX.part"
      wineserver -w
      cp -a "$WINEPREFIX" "$ZK_E2E_WINE_PREFIX.part" && mv "$ZK_E2E_WINE_PREFIX.part" "$ZK_E2E_WINE_PREFIX"
    fi
  ) 9>"$ZK_BUILD/wine-prefix.lock"
}

ZK_XVFB_PID=
# Starts a private Xvfb on a display number it picks itself (-displayfd),
# exports DISPLAY and waits until the server answers. The screen is 1920x1080
# unless a size (WxHxDEPTH) is given.
zk_start_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1920x1080x24}" -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
  ZK_XVFB_PID=$!
  local i
  for ((i = 0; i < 100; i++)); do
    if [[ -s "$fdfile" ]]; then
      break
    fi
    if ! kill -0 "$ZK_XVFB_PID" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  local number
  number=$(tr -dc '0-9' <"$fdfile")
  rm -f "$fdfile"
  if [[ -z "$number" ]]; then
    echo "[zelkora] Xvfb did not start" >&2
    ZK_XVFB_PID=
    return 1
  fi
  export DISPLAY=":$number"
  for ((i = 0; i < 100; i++)); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "[zelkora] Xvfb on $DISPLAY does not answer" >&2
  return 1
}

zk_stop_xvfb() {
  if [[ -n "$ZK_XVFB_PID" ]]; then
    kill "$ZK_XVFB_PID" 2>/dev/null || true
    wait "$ZK_XVFB_PID" 2>/dev/null || true
    ZK_XVFB_PID=
  fi
}

# Ends every Wine process of the prefix and of the end-to-end tests' copies
# (a test that failed or was killed leaves its copy in its work folder).
zk_stop_wine() {
  local prefix
  for prefix in "$ZK_WINE_PREFIX" "$ZK_E2E_WORK_ROOT"/*/wine-prefix*; do
    if [[ -d "$prefix" ]]; then
      WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
      WINEPREFIX="$prefix" wineserver -w >/dev/null 2>&1 || true
    fi
  done
}

# The end of a run that started its own screen: Wine first, then Xvfb.
zk_stop_wine_and_xvfb() {
  zk_stop_wine
  zk_stop_xvfb
}

# Two monitors side by side on one X screen: 2560x1440, the primary, at (0, 0)
# and 1920x1080 at (2560, 0), as RandR monitors on an Xvfb the size of their
# union. The primary takes the output "screen", or the server keeps a monitor
# over the whole screen beside them; it is listed first, and Wine makes the
# first one listed its primary.
ZK_TWO_MONITORS_XVFB_SIZE=4480x1440x24
ZK_TWO_MONITORS=("*ZK0 2560/677x1440/381+0+0 screen" "ZK1 1920/508x1080/286+2560+0 none")
ZK_TWO_MONITORS_WINE_PREFIX="$ZK_BUILD/wine-prefix-two-monitors"

# Starts such a screen (zk_start_xvfb: DISPLAY, ZK_XVFB_PID) before any Wine
# process connects to it, and checks that the server lists the monitors so.
zk_start_two_monitor_xvfb() {
  zk_start_xvfb "$ZK_TWO_MONITORS_XVFB_SIZE" || return 1
  local monitor
  for monitor in "${ZK_TWO_MONITORS[@]}"; do
    # shellcheck disable=SC2086 # name, geometry and output are three words
    xrandr --setmonitor $monitor >/dev/null || return 1
  done
  local listed
  listed=$(xrandr --listmonitors)
  if [[ $(grep -cE '^ *[01]: ' <<<"$listed") -ne 2 || $listed != *"2560/677x1440/381+0+0"*"1920/508x1080/286+2560+0"* ]]; then
    echo "[zelkora] the X server on $DISPLAY lists other monitors:" >&2
    echo "$listed" >&2
    return 1
  fi
}

# A copy of the end-to-end tests' prefix whose X11 driver takes the monitors
# from Xinerama (RandR 1.5 monitors) instead of RandR's outputs; exports
# WINEPREFIX. Wine reads the layout when its session starts, so the server
# the settings were written with is ended first.
zk_prepare_two_monitor_wine_prefix() {
  zk_prepare_wine_prefix
  export WINEPREFIX="$ZK_TWO_MONITORS_WINE_PREFIX"
  (
    flock 9
    if [[ ! -f "$WINEPREFIX/.zelkora-ready" ]]; then
      rm -rf "$WINEPREFIX"
      cp -a "$ZK_E2E_WINE_PREFIX" "$WINEPREFIX" || exit 1
      rm -f "$WINEPREFIX/.zelkora-ready"
      local name
      for name in UseXRandR UseXVidMode; do
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v "$name" /t REG_SZ /d N /f >/dev/null 2>&1 || exit 1
      done
      wineserver -w
      touch "$WINEPREFIX/.zelkora-ready"
    fi
  ) 9>"$ZK_BUILD/wine-prefix.lock" || return 1
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
}

# Ends the two-monitor prefix's Wine processes, then its screen.
zk_stop_two_monitor_wine_and_xvfb() {
  WINEPREFIX="$ZK_TWO_MONITORS_WINE_PREFIX" wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX="$ZK_TWO_MONITORS_WINE_PREFIX" wineserver -w >/dev/null 2>&1 || true
  zk_stop_xvfb
}
