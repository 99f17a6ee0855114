"""The overlay's hot key: Ctrl+Alt+M opens the overlay from the tray and closes it,
and is ignored while a question is up. Wine delivers no real hot key press while
none of its windows has the focus, so the press is posted as WM_HOTKEY."""

import os
from pathlib import Path

import harness
from harness import Program
from zelkora_ui import Zelkora, settings_line

SETTINGS = settings_line(1, 80, 0, 0, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)


class HotKey(harness.ZelkoraTestCase):
    def press_hot_key(self) -> None:
        poster = Path(os.environ["ZK_HOT_KEY_POSTER"])
        helper = Program(self.prefix, self.screen).start([str(poster)])
        self.assertEqual(helper.wait_exit(20), 0, "no window named Zelkora took the hot key")

    def overlay_shown(self, program: Program) -> bool:
        width = self.screen.geometry().width
        for window in program.windows():
            try:
                if window.geometry().width == width:
                    return True
            except harness.HarnessError:
                continue  # gone between the listing and the look, as a closing window goes
        return False

    def test_the_hot_key_opens_and_closes_the_overlay_but_not_while_a_question_is_up(self):
        program = self.start_zelkora({"AppData.dat": SETTINGS})
        app = Zelkora(program)
        app.wait_in_tray()

        self.press_hot_key()
        harness.poll(lambda: self.overlay_shown(program), 10, "the overlay to open")
        self.press_hot_key()
        harness.poll(lambda: not self.overlay_shown(program), 10, "the overlay to close")

        question = app.ask_to_quit()
        self.press_hot_key()
        self.assertTrue(harness.holds(lambda: not self.overlay_shown(program), 2),
                        "the overlay opened under the quit question")
        app.answer(question, "n")

        self.press_hot_key()
        harness.poll(lambda: self.overlay_shown(program), 10, "the overlay to open after the question")
        self.assertTrue(app.tray.is_shown(), "the main window left the tray")


if __name__ == "__main__":
    harness.main()
