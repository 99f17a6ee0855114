"""Logical pixels and the clipboard's template on a 144 dpi screen: 300 physical pixels
are 3000 twips there, 200 logical pixels."""

import harness
from zelkora_ui import SETTINGS_GUIDE_DONE, Zelkora, settings_line

POINTS = ((500, 500), (800, 500))
# The unit Pixel, the calibration guide done.
PIXEL_SETTINGS = settings_line(4, 80, 0, 0, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)


class LogicalPixelsAt144Dpi(harness.ZelkoraTestCase):
    dpi = 144

    def measure(self, files: dict[str, str]):
        app = Zelkora(self.start_zelkora(files))
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.place(*POINTS)
        return app, overlay, overlay.measure_distance()

    def test_preselected_they_take_the_clipboard_from_the_main_windows_unit(self):
        _, _, result = self.measure({"AppData.dat": PIXEL_SETTINGS, "Options.ini": "LogicalPixels=2\r\n"})
        self.screen.wait_clipboard("200 [DIP]", 10)
        result.choose(4, 7)
        self.screen.wait_clipboard("300 [Pixel]", 10)

    def test_listed_they_are_the_row_after_pixel(self):
        _, _, result = self.measure({"AppData.dat": SETTINGS_GUIDE_DONE, "Options.ini": "LogicalPixels=1\r\n"})
        self.screen.wait_clipboard("3000 [Twip]", 10)
        result.choose(5, 7)
        self.screen.wait_clipboard("200 [DIP]", 10)

    def test_a_template_puts_the_bare_number_on_the_clipboard(self):
        _, _, result = self.measure({"AppData.dat": PIXEL_SETTINGS, "Options.ini": "CopyFormat={value}\r\n"})
        self.screen.wait_clipboard("300", 10)
        result.choose_distance_entry("Twip")
        self.screen.wait_clipboard("3000", 10)

    def test_the_defaults_change_nothing(self):
        app, overlay, result = self.measure({"AppData.dat": SETTINGS_GUIDE_DONE})
        self.screen.wait_clipboard("3000 [Twip]", 10)
        # Six entries, Pixel the fifth: a seventh would move it.
        result.choose_distance_entry("Pixel")
        self.screen.wait_clipboard("300 [Pixel]", 10)
        overlay.close()
        app.answer(app.ask_to_quit(), "y")
        self.assertEqual(app.program.wait_exit(20), 0, "the program did not end cleanly")
        self.assertEqual(app.program.text_file("AppData.dat"), SETTINGS_GUIDE_DONE)
        self.assertFalse((app.program.folder / "Options.ini").exists(), "no setting was changed")


if __name__ == "__main__":
    harness.main()
