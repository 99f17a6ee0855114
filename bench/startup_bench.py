"""Start-up time of zelkora.exe under Wine, measured side by side in one run: with
no notice server configured, with a server on 127.0.0.1 answering at once, and with
one that accepts and never answers. A start ends at its last step, the calibration
guide message of a first run.

    python3 bench/startup_bench.py --exe build/windows/src/zelkora.exe --prefix build/wine-prefix [ROUNDS]
"""

import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))

import harness  # noqa: E402
from notice_server import NoticeServer  # noqa: E402
from zelkora_ui import Zelkora  # noqa: E402

PAGE = "<html><body>お知らせはありません。</body></html>".encode("cp932")


class StartupTimes(harness.ZelkoraTestCase):
    rounds = 3

    def _start_to_guide(self, env: dict[str, str]) -> float:
        started = time.monotonic()
        app = Zelkora(self.start_zelkora(env=env))
        guide = app.wait_message_box(what="the calibration guide", timeout=120)
        elapsed = time.monotonic() - started
        app.answer(guide, "Return")
        app.program.kill()
        return elapsed

    def test_report(self):
        figures = {}
        with NoticeServer(PAGE) as answering, NoticeServer(PAGE, mode="stall") as stalling:
            cases = {
                "no server": ({}, self.rounds),
                "server answering at once": ({"ZELKORA_NOTICE_SERVER": answering.base_url}, self.rounds),
                "server that never answers": ({"ZELKORA_NOTICE_SERVER": stalling.base_url}, 1),
            }
            for name, (env, rounds) in cases.items():
                figures[name] = statistics.median(self._start_to_guide(env) for _ in range(rounds))
        base = figures["no server"]
        print("\nstart-up to the calibration guide, median seconds")
        for name, seconds in figures.items():
            print(f"  {name:28s} {seconds:7.2f} s   ({seconds / base:.2f}x no server)")


if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if not a.isdigit()]
    rounds = [int(a) for a in sys.argv[1:] if a.isdigit()]
    if rounds:
        StartupTimes.rounds = rounds[0]
    sys.argv = [sys.argv[0], *args]
    harness.main()
