#!/usr/bin/env bash
# Builds and runs the benchmarks of the Windows build under Wine on a private
# virtual screen; each prints its figures as ratios measured in one run.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$ZK_ROOT"

trap zk_stop_wine_and_xvfb EXIT

bash scripts/install-deps.sh
cmake --preset windows
cmake --build --preset windows --target zelkora_overlay_repaint_bench zelkora_ruler_bench zelkora_pace_bench \
  zelkora_list_view_bench zelkora_history_window_bench zelkora_monitor_description_bench \
  zelkora_picture_save_bench
zk_start_xvfb
zk_prepare_wine_prefix
wine build/windows/bench/zelkora_overlay_repaint_bench.exe "${1:-1000}"
wine build/windows/bench/zelkora_ruler_bench.exe "${1:-1000}" "${2:-5000}"
# The pointer moves through X, as a mouse moves it, while the bench says so.
wine build/windows/bench/zelkora_pace_bench.exe "${4:-3000}" "${5:-3}" | python3 -B bench/pointer_mover.py 100
# The same phases, short, with the wineserver writing down every request.
python3 -B bench/server_requests.py --exe build/windows/bench/zelkora_pace_bench.exe
# The same two over two monitors side by side, the overlay over both, on a
# screen and a prefix of their own.
(
  trap zk_stop_two_monitor_wine_and_xvfb EXIT
  zk_start_two_monitor_xvfb
  zk_prepare_two_monitor_wine_prefix
  wine build/windows/bench/zelkora_pace_bench.exe "${4:-3000}" "${5:-3}" all | python3 -B bench/pointer_mover.py 100
  python3 -B bench/server_requests.py --exe build/windows/bench/zelkora_pace_bench.exe --all
  wine build/windows/bench/zelkora_monitor_description_bench.exe "${9:-50}"
)
wine build/windows/bench/zelkora_list_view_bench.exe "${6:-10}"
wine build/windows/bench/zelkora_history_window_bench.exe "${7:-15}"
wine build/windows/bench/zelkora_picture_save_bench.exe "${10:-7}"
cmake --build --preset windows --target zelkora zelkora_http_probe zelkora_tray_floor zelkora_main_window_bench
python3 -B bench/startup_bench.py --exe build/windows/src/zelkora.exe --prefix "$ZK_WINE_PREFIX" "${3:-3}"
python3 -B bench/lean_start_bench.py --exe build/windows/src/zelkora.exe \
  --floor build/windows/bench/zelkora_tray_floor.exe \
  --main-window-bench build/windows/bench/zelkora_main_window_bench.exe --prefix "$ZK_WINE_PREFIX" "${8:-5}"
python3 -B bench/http_fetch_bench.py --probe build/windows/tests/win32/http/zelkora_http_probe.exe \
  --exe build/windows/src/zelkora.exe --prefix "$ZK_WINE_PREFIX" "${3:-3}"
