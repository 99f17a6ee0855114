#!/usr/bin/env bash
# Builds zelkora.exe and the end-to-end tests' pattern window, and takes the
# README's pictures under Wine on a private virtual screen (Xvfb 1920x1080x24):
# the picture the program saves of three kept measurements over Wine's
# settings window (measurements.png, the README's first), the main window,
# the overlay with a distance measurement, the result window, the history window, the known-length dialog, the options window, and over
# the pattern the loupe at a marker and a click beside an edge with snapping
# off and on, into docs/images/. Run it again whenever those windows change.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$ZK_ROOT"

bash scripts/install-deps.sh >/dev/null
zk_log "building zelkora.exe and the pattern window (build/windows)"
cmake --preset windows >/dev/null
cmake --build --preset windows-app --target zelkora zelkora_pattern_window -j "$ZK_JOBS" >/dev/null

trap zk_stop_wine_and_xvfb EXIT
# Its own screen even when there is a desktop: nothing else may be in the pictures.
zk_start_xvfb
zk_prepare_wine_prefix
python3 -B scripts/screenshots.py --exe build/windows/src/zelkora.exe --prefix "$ZK_WINE_PREFIX" \
  --pattern-window build/windows/tests/e2e/zelkora_pattern_window.exe "$@"
