"""Quitting while the start-up still waits for the notice page: the fetch ends
with the program, the process is gone at once without spinning, and the next
start finds no copy running."""

import os
import time

import harness
from notice_server import NoticeServer
from zelkora_ui import SETTINGS_GUIDE_DONE, TITLE, Zelkora

PAGE = "<html><body>Zelkoraお知らせ：新しい版が出ました。<BR><BR></body></html>".encode("cp932")
# The page's first byte comes after this long, each further one as long
# after: the server is silent, yet within the receive time-out (10 s), so only
# the whole-fetch limit (40 s) or the program's end ends the fetch.
BYTE_EVERY_S = 8
FETCH_BOUND_S = 40
# The program is gone a moment after the quit. Wine adds its own stalls when
# mapped windows go (about 2 s for the question box and 2 s for the rest, with
# or without a fetch), so the bound allows for them; it is still far below the
# 40 s that a fetch going on with the program would take.
GONE_WITHIN_S = 10
# Well below one core: a quit left in the queue made the fetch's wait spin.
CPU_SHARE_LIMIT = 0.5


def process_state(pid: int) -> tuple[str, float]:
    """The process's state letter and its CPU seconds so far (all threads), from /proc.

    An ended process that is not yet reaped is a zombie ("Z") and keeps its figures.
    """
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime
    return fields[0], ticks / os.sysconf("SC_CLK_TCK")


class QuitDuringFetch(harness.ZelkoraTestCase):
    def test_ends_the_fetch_and_the_process_at_once_and_a_new_start_runs(self):
        with NoticeServer(PAGE, mode="trickle", trickle_s=BYTE_EVERY_S) as server:
            started = time.monotonic()
            program = self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE},
                                         env={"ZELKORA_NOTICE_SERVER": server.base_url})
            app = Zelkora(program)
            # The splash closes itself while the fetch goes on; the tray menu works meanwhile.
            app.wait_in_tray()
            harness.poll(lambda: server.paths, 10, "the notice request")
            box = app.ask_to_quit()
            self.assertLess(time.monotonic() - started, FETCH_BOUND_S - 10,
                            "too slow to quit while the fetch still waited")
            box.click(3, 3)
            _, cpu_before = process_state(program.pid)
            quit_at = time.monotonic()
            self.screen.key("y")

            state, cpu = process_state(program.pid)
            while state != "Z" and time.monotonic() - quit_at < FETCH_BOUND_S + 10:
                time.sleep(0.05)
                state, cpu = process_state(program.pid)
            gone_after = time.monotonic() - quit_at
            cpu_share = (cpu - cpu_before) / gone_after
            figures = f"gone {gone_after:.1f} s after the quit, using {cpu_share:.0%} of a core meanwhile"
            self.assertEqual(state, "Z", f"the program did not end: {figures}")
            self.assertLess(gone_after, GONE_WITHIN_S, figures)
            self.assertLess(cpu_share, CPU_SHARE_LIMIT, figures)
            self.assertEqual(program.wait_exit(5), 0)

        again = self.start_again(program)
        Zelkora(again).wait_in_tray()
        # A refused start would show "すでに「Zelkora」が起動されています。" and end.
        runs_without_a_box = lambda: again.running() and not self.screen.windows(again.pid, TITLE, visible_only=True)
        self.assertTrue(harness.holds(runs_without_a_box, 2), f"the new start did not run on: {again.describe_windows()}")


if __name__ == "__main__":
    harness.main()
