"""A first start in an empty folder, then the first measurement: a straight distance
between two clicked points, the result list and the clipboard, and closing the overlay."""

import harness
from zelkora_ui import Zelkora, assert_result_window_centred

# Two points 96 pixels apart horizontally: one inch at 96 dpi.
POINTS = ((500, 500), (596, 500))


class FirstMeasurement(harness.ZelkoraTestCase):
    def test_copies_the_twip_distance_then_the_chosen_entry_and_closes_into_the_tray(self):
        app = Zelkora(self.start_zelkora())
        app.dismiss_guide()
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.place(*POINTS)

        result = overlay.measure_distance()
        # The first run's unit is Twip, and its entry is copied as the window opens.
        self.screen.wait_clipboard("1440 [Twip]", 10)
        assert_result_window_centred(self, result, 15)

        result.choose_distance_entry("mm")
        self.screen.wait_clipboard("24.18745 [mm]", 10)

        result.choose_distance_entry("選択しない")
        self.assertTrue(harness.holds(lambda: self.screen.clipboard() == "24.18745 [mm]", 1.5),
                        f"choosing 選択しない changed the clipboard to {self.screen.clipboard()!r}")
        # One entry up from 選択しない is Pixel: so 選択しない really was the current entry.
        result.key("Up")
        self.screen.wait_clipboard("96 [Pixel]", 10)

        overlay.close()
        self.assertFalse(result.window.is_viewable(), "the result window stayed after the overlay closed")
        self.assertTrue(app.program.keeps_running(1), "the program ended with the overlay")
        self.assertTrue(app.tray.is_shown(), "the tray icon went away with the overlay")


if __name__ == "__main__":
    harness.main()
