#!/usr/bin/env bash
# Builds zelkora.exe and starts it under Wine from its program folder
# build/run/, where it keeps AppData.dat and InfoLog.txt between runs.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$ZK_ROOT"

bash scripts/install-deps.sh

zk_log "building zelkora.exe (build/windows)"
cmake --preset windows >/dev/null
cmake --build --preset windows-app -j "$ZK_JOBS"

program_pid=
cleanup() {
  if [[ -n "$program_pid" ]]; then
    kill "$program_pid" 2>/dev/null || true
  fi
  if [[ -n "$ZK_XVFB_PID" ]]; then
    # Nothing can be seen on a screen that is going away.
    zk_stop_wine
    zk_stop_xvfb
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if [[ -z "${DISPLAY:-}" ]]; then
  zk_start_xvfb
  zk_log "DISPLAY is not set: started a virtual screen (Xvfb 1920x1080x24) on $DISPLAY."
  zk_log "Zelkora runs there unseen; it is stopped when Zelkora ends (Ctrl+C ends both)."
fi

zk_prepare_wine_prefix

program_dir="$ZK_BUILD/run"
mkdir -p "$program_dir"
exe=$(find build/windows -name zelkora.exe -not -path '*/CMakeFiles/*' -print -quit)
[[ -n "$exe" ]] || {
  echo "[zelkora] the build made no zelkora.exe" >&2
  exit 1
}
cp "$exe" "$program_dir/zelkora.exe"

zk_log "starting $program_dir/zelkora.exe on $DISPLAY"
cd "$program_dir"
wine ./zelkora.exe &
program_pid=$!
set +e
wait "$program_pid"
code=$?
set -e
program_pid=
zk_log "Zelkora ended with exit code $code"
exit "$code"
