"""Timing of the notice fetch under Wine, measured side by side in one run.

1. The HTTP client alone (tests/win32/http's probe) against a server that never
   answers and one that trickles its body: when it gives up against its
   whole-fetch limit, how long after the program's end it returns, and how long
   the system's thread pool keeps the worker WinHTTP used.
2. zelkora.exe: from the answer to the quit question to the end of the
   process, with no fetch running and with a fetch waiting on a trickling
   server.

    python3 bench/http_fetch_bench.py --probe build/windows/tests/win32/http/zelkora_http_probe.exe \\
        --exe build/windows/src/zelkora.exe --prefix build/wine-prefix [--whole MS] [ROUNDS]
"""

import argparse
import json
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
sys.path.insert(0, str(ROOT / "tests" / "win32" / "http"))

import harness  # noqa: E402
from notice_server import NoticeServer  # noqa: E402
from test_http_client import SlowServer  # noqa: E402
from test_quit_during_fetch import PAGE, process_state  # noqa: E402
from zelkora_ui import SETTINGS_GUIDE_DONE, Zelkora  # noqa: E402

ARGS = argparse.Namespace(probe="", wine="wine", whole=6000, rounds=3)


def probe(url: str, **options: int) -> dict:
    args = ["%s=%d" % item for item in options.items()]
    out = subprocess.run([ARGS.wine, ARGS.probe, url, *args], capture_output=True, timeout=180)
    return json.loads(out.stdout.decode("utf-8", "replace").strip().splitlines()[-1])


def client_figures() -> None:
    whole = ARGS.whole
    print(f"\nthe HTTP client, whole-fetch limit {whole} ms, median of {ARGS.rounds}")
    for name, make in (("never answers", SlowServer), ("trickles its body", lambda: SlowServer(trickle_body=True))):
        times = []
        for _ in range(ARGS.rounds):
            server = make()
            try:
                times.append(probe("http://127.0.0.1:%d/" % server.port, whole=whole)["ms"])
            finally:
                server.close()
        ms = statistics.median(times)
        print(f"  {name:20s} gives up after {ms:7.0f} ms   ({ms / whole:.3f} of the limit)")

    end = 1000
    late = []
    for _ in range(ARGS.rounds):
        server = SlowServer()
        try:
            late.append(probe("http://127.0.0.1:%d/" % server.port, end=end)["ms"] - end)
        finally:
            server.close()
    print(f"  returns {statistics.median(late):.0f} ms after the program's end (a receive pending)")

    # One long watch: Wine's pool keeps an idle worker for a while, and a
    # receive that Wine did not cut short holds its worker until its time-out.
    server = SlowServer()
    try:
        r = probe("http://127.0.0.1:%d/" % server.port, end=end, receive=3000, watch=12000)
    finally:
        server.close()
    print(f"  with a 3000 ms receive time-out: threads of its own back after {r['threads_back_ms']} ms, "
          f"all threads after {r['all_threads_back_ms']} ms; WinHTTP let go of the request "
          f"{'after' if r['closing_after_return'] else 'before'} the return")


class QuitTimes(harness.ZelkoraTestCase):
    def _quit_to_end(self, env: dict) -> float:
        program = self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE}, env=env)
        app = Zelkora(program)
        app.wait_in_tray()
        box = app.ask_to_quit()
        box.click(3, 3)
        started = time.monotonic()
        self.screen.key("y")
        while process_state(program.pid)[0] != "Z" and time.monotonic() - started < 60:
            time.sleep(0.02)
        elapsed = time.monotonic() - started
        program.wait_exit(10)
        return elapsed

    def test_report(self):
        client_figures()
        figures = {}
        with NoticeServer(PAGE, mode="trickle", trickle_s=8) as server:
            for name, env in (("no fetch running", {}),
                              ("a fetch waiting", {"ZELKORA_NOTICE_SERVER": server.base_url})):
                figures[name] = statistics.median(self._quit_to_end(env) for _ in range(ARGS.rounds))
        base = figures["no fetch running"]
        print(f"\nzelkora.exe from the quit to the end of the process, median of {ARGS.rounds}")
        for name, seconds in figures.items():
            print(f"  {name:20s} {seconds:6.2f} s   ({seconds / base:.2f}x no fetch)")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--wine", default="wine")
    parser.add_argument("--whole", type=int, default=6000)
    known, rest = parser.parse_known_args()
    ARGS.probe, ARGS.wine, ARGS.whole = known.probe, known.wine, known.whole
    rounds = [int(a) for a in rest if a.isdigit()]
    if rounds:
        ARGS.rounds = rounds[0]
    sys.argv = [sys.argv[0], *(a for a in rest if not a.isdigit())]
    harness.main()
