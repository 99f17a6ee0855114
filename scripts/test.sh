#!/usr/bin/env bash
# Builds both configurations and runs every test: the Windows build first,
# then its unit tests, Win32 backend tests, end-to-end tests and release
# checks under Wine on private virtual screens, and beside them the unit tests
# natively with AddressSanitizer and UndefinedBehaviorSanitizer and a short
# run of each fuzz target. Exits non-zero when anything fails; the
# output ends with the Windows tests' ctest summary.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$ZK_ROOT"

windows_pid=
stop_all() {
  # ctest leaves its tests running when it is killed: they fail and end once
  # Wine and the screen are gone.
  [[ -n "$windows_pid" ]] && kill "$windows_pid" 2>/dev/null
  zk_stop_wine_and_xvfb
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

bash scripts/install-deps.sh || exit 1

status=0
native_failed=0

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

# The Windows tests mostly wait on Wine, so the native builds and the fuzzers
# run beside them, niced: they take what the tests leave of the processor and
# never slow a test down.
windows_log="$ZK_BUILD/windows-tests.log"
if ((windows_configured)); then
  # Its own screen even when there is a desktop: the Win32 tests move the
  # pointer and own the clipboard. Each end-to-end test starts one more.
  zk_start_xvfb || exit 1
  zk_log "virtual screen for the tests on $DISPLAY"
  zk_prepare_wine_prefix || {
    zk_log "preparing the Wine prefix failed"
    exit 1
  }
  # The prefix's server and Wine's own processes start here, detached from
  # ctest: started by a test, they would hold its output pipe open, and ctest
  # with it, until the last test in the prefix ended.
  wineserver -p && wine cmd /c exit </dev/null >/dev/null 2>&1
  zk_log "windows tests under Wine, $ZK_WINE_JOBS at a time, beside the native builds ($windows_log)"
  ctest --preset windows -j "$ZK_WINE_JOBS" >"$windows_log" 2>&1 &
  windows_pid=$!
fi
beside=(nice -n 10)

# The unit tests run natively once, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: the plain native preset is the same Debug build
# without them, so a second build of it would test nothing more.
zk_log "native build with AddressSanitizer and UndefinedBehaviorSanitizer (build/native-asan)"
if "${beside[@]}" cmake --preset native-asan && "${beside[@]}" cmake --build --preset native-asan -j "$ZK_JOBS"; then
  "${beside[@]}" ctest --preset native-asan -j "$ZK_JOBS" || native_failed=1
else
  zk_log "the sanitizer build failed"
  native_failed=1
fi
((native_failed)) && status=1

fuzz_seconds=${ZK_FUZZ_SECONDS:-20}
zk_log "fuzz targets, $fuzz_seconds s each (build/fuzz)"
"${beside[@]}" bash scripts/fuzz.sh "$fuzz_seconds" || {
  zk_log "a fuzz target failed"
  status=1
}

if [[ -n "$windows_pid" ]]; then
  zk_log "waiting for the windows tests under Wine"
  wait "$windows_pid" || status=1
  windows_pid=
  ((native_failed)) && zk_log "NOTE: the native suite failed; its failures are listed above"
  zk_log "windows tests under Wine"
  cat "$windows_log"
fi

exit "$status"
