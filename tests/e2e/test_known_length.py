"""Calibrating from a known length: two markers 1000 pixels apart, "実寸から補正値を求める..."
with 250 mm, then the straight distance in mm reads 250 at once and after a restart."""

import harness
from zelkora_ui import Zelkora, settings_line

# 1000 pixels apart: 251.9526 mm as the program reads them uncorrected at 96 dpi.
POINTS = ((400, 500), (1400, 500))
DIALOG_TITLE = "実寸から補正値を求める"
# Unit mm, factor 1.00, the calibration guide already done.
SETTINGS_MM = settings_line(1, 80, 0, 0, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)


def calibration_text(line: str) -> str:
    return line.split(",")[7]


def reads_250_mm(text: str) -> bool:
    """250 [mm] to within the rounding of its last digit (251.95258 x 0.99225 gives 249.9999)."""
    value, _, unit = text.partition(" ")
    try:
        return unit == "[mm]" and abs(float(value) - 250) < 0.00015
    except ValueError:
        return False


class KnownLength(harness.ZelkoraTestCase):
    def measure_in_mm(self, app: Zelkora) -> None:
        overlay = app.open_overlay()
        overlay.place(*POINTS)
        overlay.measure_distance()
        self.screen.wait_clipboard(reads_250_mm, 10)
        overlay.close()

    def open_dialog(self, program, app: Zelkora):
        """The overlay with the two points, and the known-length dialog opened from its menu
        with the focus in its entry."""
        overlay = app.open_overlay()
        overlay.place(*POINTS)
        before = program.shown_ids()
        overlay.command("距離を計測", "実寸から補正値を求める...")
        dialog = program.wait_new_window(before, name=DIALOG_TITLE, what="the known-length dialog")
        self.focus_entry(dialog)
        return overlay, dialog

    @staticmethod
    def focus_entry(dialog) -> None:
        # A click on the dialog's margin activates it, which puts the focus in the entry.
        dialog.click(4, dialog.geometry().height - 4)

    def test_a_known_length_of_250_mm_makes_the_distance_read_250_mm_now_and_after_a_restart(self):
        program = self.start_zelkora({"AppData.dat": SETTINGS_MM})
        app = Zelkora(program)
        app.wait_in_tray()
        overlay, dialog = self.open_dialog(program, app)
        self.screen.type_text("250")
        self.screen.key("Return")
        dialog.wait_gone(10)

        result = overlay.measure_distance()
        self.screen.wait_clipboard(reads_250_mm, 10)
        # So that the run after the restart puts its own reading on the clipboard.
        result.choose_distance_entry("Twip")
        self.screen.wait_clipboard("15000 [Twip]", 10)
        overlay.close()

        app.answer(app.ask_to_quit(), "y")
        program.wait_exit(10)
        line = program.text_file("AppData.dat")
        self.assertEqual(calibration_text(line), "0.992250", line)
        self.assertTrue(line.endswith(",1\r\n"), f"the guide is not marked done: {line!r}")

        # The box holds the factor after a restart: the overlay measures with it and
        # the quit writes it back as it stands.
        again = self.start_again(program)
        app = Zelkora(again)
        app.wait_in_tray()
        self.measure_in_mm(app)
        app.answer(app.ask_to_quit(), "y")
        again.wait_exit(10)
        self.assertEqual(calibration_text(again.text_file("AppData.dat")), "0.992250")

    def test_esc_closes_the_dialog_and_a_refused_entry_changes_nothing(self):
        program = self.start_zelkora({"AppData.dat": SETTINGS_MM})
        app = Zelkora(program)
        app.wait_in_tray()
        overlay, dialog = self.open_dialog(program, app)
        self.screen.type_text("0")
        before = program.shown_ids()
        self.screen.key("Return")
        box = app.wait_message_box(before, "the refusal of 0")
        app.answer(box, "Return")
        self.assertTrue(dialog.is_viewable(), "the refusal closed the dialog")
        self.focus_entry(dialog)
        self.screen.key("Escape")
        dialog.wait_gone(10)

        overlay.measure_distance()
        self.screen.wait_clipboard("251.9526 [mm]", 10)
        overlay.close()
        app.answer(app.ask_to_quit(), "y")
        program.wait_exit(10)
        self.assertEqual(calibration_text(program.text_file("AppData.dat")), "1.00")


if __name__ == "__main__":
    harness.main()
