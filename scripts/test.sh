#!/usr/bin/env bash
# Builds both configurations and runs every test: the unit tests natively and
# again with AddressSanitizer and UndefinedBehaviorSanitizer, a short run of
# each fuzz target, then the unit tests, the Win32 backend tests, the
# end-to-end tests and the release checks of the Windows build under Wine on
# private virtual screens. Exits non-zero when anything fails; the output
# ends with ctest's summary.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$ZK_ROOT"

trap zk_stop_wine_and_xvfb EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

bash scripts/install-deps.sh || exit 1

status=0
native_failed=0

zk_log "native build (build/native)"
if cmake --preset native && cmake --build --preset native -j "$ZK_JOBS"; then
  ctest --preset native -j "$ZK_JOBS" || native_failed=1
else
  zk_log "the native build failed"
  native_failed=1
fi
((native_failed)) && status=1

zk_log "native build with AddressSanitizer and UndefinedBehaviorSanitizer (build/native-asan)"
if cmake --preset native-asan && cmake --build --preset native-asan -j "$ZK_JOBS"; then
  ctest --preset native-asan -j "$ZK_JOBS" || status=1
else
  zk_log "the sanitizer build failed"
  status=1
fi

# The fuzzers run on their own cores while the Windows build compiles.
fuzz_seconds=${ZK_FUZZ_SECONDS:-20}
zk_log "fuzz targets, $fuzz_seconds s each, beside the windows build (build/fuzz)"
bash scripts/fuzz.sh "$fuzz_seconds" >"$ZK_BUILD/fuzz-smoke.log" 2>&1 &
fuzz_pid=$!

zk_log "windows build (build/windows)"
windows_configured=0
if cmake --preset windows; then
  windows_configured=1
  # Keep going past a failed target so that what did build is still tested;
  # ctest then reports the missing ones as failures.
  cmake --build --preset windows -j "$ZK_JOBS" -- -k 0 || {
    zk_log "the windows build failed"
    status=1
  }
else
  zk_log "configuring the windows build failed"
  status=1
fi

wait "$fuzz_pid" || {
  zk_log "a fuzz target failed"
  status=1
}
cat "$ZK_BUILD/fuzz-smoke.log"

if ((windows_configured)); then
  # Its own screen even when there is a desktop: the Win32 tests move the
  # pointer and own the clipboard. Each end-to-end test starts one more.
  zk_start_xvfb || exit 1
  zk_log "virtual screen for the tests on $DISPLAY"
  zk_prepare_wine_prefix || {
    zk_log "preparing the Wine prefix failed"
    exit 1
  }
  ((native_failed)) && zk_log "NOTE: the native suite failed; its failures are listed above"
  zk_log "windows tests under Wine"
  ctest --preset windows -j "$ZK_WINE_JOBS" || status=1
fi

exit "$status"
