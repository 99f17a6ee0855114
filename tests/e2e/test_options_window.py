"""The options window: opened from the tray menu, the tolerance typed after its label's
Alt letter and stepped with the up-down arrow, OK; the quit writes the new value into
Options.ini and keeps the line the user wrote there."""

import harness
from zelkora_ui import SETTINGS_GUIDE_DONE, Zelkora

TITLE = "Zelkora オプション"
USER_LINE = "; 吸着は細い線で使う"
OPTIONS_BEFORE = f"{USER_LINE}\r\nSnapRadius=12\r\n"


class OptionsWindow(harness.ZelkoraTestCase):
    def open_from_tray(self, program, app: Zelkora):
        """"オプション...", the tray menu's item above the separator before "終了"."""
        before = program.shown_ids()
        app.tray_menu("Up", "Up", "Return")
        window = program.wait_new_window(before, name=TITLE, what="the options window")
        # A click on the window's margin activates it without touching a control.
        window.click(3, window.geometry().height - 3)
        return window

    def test_a_tolerance_set_in_the_window_is_written_at_quit_beside_the_users_own_line(self):
        program = self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE,
                                      "Options.ini": OPTIONS_BEFORE.encode("utf-8")})
        app = Zelkora(program)
        app.wait_in_tray()
        window = self.open_from_tray(program, app)

        # The label's letter selects the field's text, so the typing replaces it;
        # Up in the field is the up-down control's upper arrow.
        self.screen.key("alt+t")
        self.screen.type_text("100")
        self.screen.key("Up", "Return")
        window.wait_gone(10)

        app.answer(app.ask_to_quit(), "y")
        program.wait_exit(10)
        lines = program.file("Options.ini").decode("utf-8").splitlines()
        self.assertIn("SnapTolerance=101", lines)
        self.assertIn("SnapRadius=12", lines)
        self.assertIn(USER_LINE, lines, "the user's own line is gone")


if __name__ == "__main__":
    harness.main()
