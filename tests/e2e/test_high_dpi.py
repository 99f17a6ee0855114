"""Measuring on a 144 dpi screen: the twips-per-pixel factor comes from the system
(10 here), so 96 pixels are 960 twips and still 96 pixels."""

import harness
from zelkora_ui import SETTINGS_GUIDE_DONE, Zelkora, assert_result_window_centred

POINTS = ((500, 500), (596, 500))


class MeasurementAt144Dpi(harness.ZelkoraTestCase):
    dpi = 144

    def test_converts_pixels_with_the_screens_factor(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        # The program is DPI aware: the overlay still covers the screen's physical pixels.
        self.assertEqual(overlay.window.geometry(), self.screen.geometry())
        overlay.place(*POINTS)

        result = overlay.measure_distance()
        self.screen.wait_clipboard("960 [Twip]", 10)
        assert_result_window_centred(self, result, 10)

        result.choose_distance_entry("Pixel")
        self.screen.wait_clipboard("96 [Pixel]", 10)


if __name__ == "__main__":
    harness.main()
