#!/usr/bin/env bash
# Builds the release zelkora.exe (the windows preset) and writes
# dist/zelkora-<version>-win64.zip with the exe and the Japanese user guide
# (UTF-8 with BOM and CR LF, so Notepad shows it right). The version is the
# one of project() in CMakeLists.txt. Entries carry a fixed date, so the same
# commit gives the same zip.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$ZK_ROOT"

version=$(sed -n 's/^project(zelkora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n "$version" ]] || {
  echo "[zelkora] no version in CMakeLists.txt's project()" >&2
  exit 1
}

bash scripts/install-deps.sh >/dev/null
zk_log "building zelkora.exe $version (build/windows)"
cmake --preset windows >/dev/null
cmake --build --preset windows-app -j "$ZK_JOBS" >/dev/null

mkdir -p dist
zip="dist/zelkora-$version-win64.zip"
python3 - "$zip" "$version" build/windows/src/zelkora.exe "res/はじめにお読みください.txt" <<'PY'
import sys
import zipfile

zip_path, version, exe, guide = sys.argv[1:5]
guide_text = open(guide, encoding="utf-8-sig", newline="").read().replace("@VERSION@", version)
entries = [
    ("zelkora.exe", open(exe, "rb").read()),
    ("はじめにお読みください.txt", ("\ufeff" + guide_text).encode("utf-8")),
]
with zipfile.ZipFile(zip_path, "w", zipfile.ZIP_DEFLATED) as z:
    for name, data in entries:
        info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        z.writestr(info, data)
PY
zk_log "wrote $zip ($(stat -c %s "$zip") bytes)"
