"""The notice page at start-up, served by a real HTTP server on 127.0.0.1: an
announcement shown once and logged in InfoLog.txt, the emergency stop, and
servers that are slow, silent or missing."""

import os
import socket
import time

import harness
from notice_server import NoticeServer
from zelkora_ui import SETTINGS_GUIDE_DONE, TITLE, Zelkora

NOTICE_TITLE = "Zelkora  お知らせ"
ANNOUNCEMENT = "新しい版が出ました。\r\n"
PAGE = "<html><body>Zelkoraお知らせ：新しい版が出ました。<BR><BR>以上</body></html>".encode("cp932")
# Each step of the fetch (the wait for the headers included) times out after
# 10 s, the whole fetch after 40 s; the start-up then goes on at once.
STEP_TIMEOUT_S = 10
FETCH_BOUND_S = 40

def stop_code() -> str:
    return os.environ.get("ZK_STOP_CODE", "ZK00000")


class Announcement(harness.ZelkoraTestCase):
    def test_is_shown_logged_when_ticked_and_not_shown_again(self):
        with NoticeServer(PAGE) as server:
            program = self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE}, env={"ZELKORA_NOTICE_SERVER": server.base_url})
            app = Zelkora(program)
            notice = program.wait_window(name=NOTICE_TITLE, timeout=30)
            self.assertTrue(notice.is_above(), "the notice window is not top-most")
            self.assertIsNone(app.splash(), "the notice window did not close the splash")
            # The text box takes the click; the mnemonics tick the box and close.
            g = notice.geometry()
            notice.click(g.width // 2, g.height // 2)
            self.screen.key("alt+a")
            self.screen.key("alt+b")
            notice.wait_gone(10)
            self.assertEqual(program.file("InfoLog.txt"), (ANNOUNCEMENT + "\r\n\r\n").encode("cp932"))
            app.wait_in_tray()
            app.answer(app.ask_to_quit(), "y")
            self.assertEqual(program.wait_exit(20), 0)
            log = program.file("InfoLog.txt")

            again = self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE, "InfoLog.txt": log},
                                       env={"ZELKORA_NOTICE_SERVER": server.base_url})
            Zelkora(again).wait_in_tray()
            self.assertTrue(harness.holds(lambda: not again.windows(), 2),
                            f"a window came up for a logged announcement: {again.describe_windows()}")
            self.assertEqual(server.paths.count("/zelkora/start-up0002.html"), 2)


class EmergencyStop(harness.ZelkoraTestCase):
    def test_refuses_to_start_and_writes_no_settings(self):
        page = f"<p>e-stop：{stop_code()}</p>".encode("cp932")
        with NoticeServer(page) as server:
            program = self.start_zelkora(env={"ZELKORA_NOTICE_SERVER": server.base_url})
            app = Zelkora(program)
            box = app.wait_message_box(what="the emergency-stop message", timeout=30)
            app.answer(box, "Return")
            self.assertEqual(program.wait_exit(20), 0, "the program did not end after the stop")
        self.assertFalse(app.tray.is_shown(), "the program went into the tray")
        self.assertFalse((program.folder / "AppData.dat").exists(), "AppData.dat was written")


class SlowServers(harness.ZelkoraTestCase):
    def _starts_within_the_bound(self, mode: str) -> float:
        """Seconds until the start-up's last step, the calibration guide of a first start."""
        with NoticeServer(PAGE, mode=mode) as server:
            started = time.monotonic()
            program = self.start_zelkora(env={"ZELKORA_NOTICE_SERVER": server.base_url})
            app = Zelkora(program)
            # The splash animates and closes itself while the start-up still waits:
            # the program keeps handling its window messages.
            harness.poll(app.splash, 20, "the splash")
            app.wait_splash_gone(10)
            self.assertEqual(program.windows(), [], "the start-up did not wait for the page")
            guide = app.wait_message_box(what="the calibration guide at the end of the start-up",
                                         timeout=FETCH_BOUND_S + 15)
            elapsed = time.monotonic() - started
            app.answer(guide, "Return")
            return elapsed

    def test_a_server_that_never_answers_holds_the_start_up_no_longer_than_the_receive_time_out(self):
        self.assertLess(self._starts_within_the_bound("stall"), STEP_TIMEOUT_S + 15)

    def test_a_server_trickling_its_page_a_byte_every_5_s_holds_it_until_the_whole_fetch_limit(self):
        # Every byte comes within the receive time-out: only the whole-fetch limit ends this.
        elapsed = self._starts_within_the_bound("trickle")
        self.assertGreater(elapsed, FETCH_BOUND_S - 5, "the fetch gave up before its bound")
        self.assertLess(elapsed, FETCH_BOUND_S + 15)


class NoServer(harness.ZelkoraTestCase):
    def test_nothing_listening_lets_the_start_up_go_on_at_once(self):
        # Bound but not listening: it refuses, and no server of a test beside this one can take the port.
        sock = socket.socket()
        self.addCleanup(sock.close)
        sock.bind(("127.0.0.1", 0))
        port = sock.getsockname()[1]
        started = time.monotonic()
        program = self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE},
                                     env={"ZELKORA_NOTICE_SERVER": f"http://127.0.0.1:{port}"})
        Zelkora(program).wait_in_tray()
        self.assertLess(time.monotonic() - started, 15)


if __name__ == "__main__":
    harness.main()
