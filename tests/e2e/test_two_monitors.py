"""Two monitors on one X screen, side by side and with the primary on the right: what a
Windows program sees of them under Wine, and the overlay by default (no Screens line),
which covers exactly the primary and measures on it."""

import harness
from placement_screen import PIXEL_SETTINGS
from zelkora_ui import Zelkora, assert_result_window_centred

BLACK, WHITE = (0, 0, 0), (255, 255, 255)


class TwoMonitors:
    layout: harness.MonitorLayout

    def test_wine_shows_both_monitors_the_pointer_and_the_pixels_on_the_other_monitor(self):
        second = self.layout.second.area
        corner = (second.x + 200, second.y + 300)
        self.show_placed_pattern(*corner)
        inside = (corner[0] + 150, corner[1] + 100)
        field = (corner[0] + 20, corner[1] + 20)
        pointer = (second.x + 700, second.y + 900)
        self.screen.move_pointer(*self.layout.to_x(*pointer))

        seen = harness.probe_monitors(self.prefix, self.screen, (inside, field))
        self.assertEqual(seen.virtual, self.layout.union)
        # No taskbar on a bare X screen: each work area is its whole monitor.
        self.assertEqual(sorted(((m.area, m.work, m.primary, m.dpi) for m in seen.monitors), key=str),
                         sorted(((m.area, m.area, m.primary, (96, 96)) for m in self.layout.monitors), key=str))
        self.assertEqual(seen.cursor, pointer, "GetCursorPos does not follow the pointer onto the other monitor")
        self.assertEqual(seen.pixels, {inside: BLACK, field: WHITE},
                         "a picture of the screen does not see the window on the other monitor")

    def test_by_default_the_overlay_covers_exactly_the_primary_and_measures_on_it_in_pixels(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        primary = self.layout.area_to_x(self.layout.primary.area)
        self.assertEqual(overlay.window.geometry(), primary, "the overlay does not cover exactly the primary")

        to_x = self.layout.to_x
        overlay.menu_point = to_x(800, 300)
        # 800 across and 600 down: 1000 pixels.
        overlay.place(to_x(100, 100), to_x(900, 700))
        result = overlay.measure_distance()
        self.screen.wait_clipboard("1000 [Pixel]", 10)
        assert_result_window_centred(self, result, 15, primary)


class SideBySide(TwoMonitors, harness.ZelkoraTestCase):
    layout = harness.SIDE_BY_SIDE


class PrimaryOnTheRight(TwoMonitors, harness.ZelkoraTestCase):
    layout = harness.PRIMARY_ON_THE_RIGHT


if __name__ == "__main__":
    harness.main()
