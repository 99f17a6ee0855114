"""The overlay's measuring tools through real clicks, keys and the popup menu: the
angle of two points, the circle through three, the box with two points at opposite
corners, and a marker nudged with the arrow keys."""

import harness
from zelkora_ui import COLOURS, Zelkora, settings_line

# Point colour red, ruler colour green, black overlay, markers one pixel wide.
def tool_settings(unit: int) -> str:
    return settings_line(unit, 80, 3, 4, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)


class Angle(harness.ZelkoraTestCase):
    def test_a_rising_line_then_a_level_one_reach_the_clipboard_in_degrees(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": tool_settings(1)}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        # 200 pixels right and 100 up.
        overlay.place((500, 500), (700, 400))
        result = overlay.measure("2点間の角度を計測")
        self.screen.wait_clipboard("26.56505 [度]", 10)

        # The next click closes the result window and starts a new pair. Under Wine
        # the program is busy for about 2 s while the result window's X window goes,
        # and a click made meanwhile may not land: wait it out.
        overlay.place((500, 600))
        result.window.wait_gone(10)
        overlay.place((800, 600))
        overlay.measure("2点間の角度を計測")
        self.screen.wait_clipboard("180 [度]", 10)


class Circle(harness.ZelkoraTestCase):
    def test_three_points_give_the_radius_in_mm_and_marker_3_on_the_centre(self):
        # The unit is Inch: the radius comes in millimetres all the same.
        app = Zelkora(self.start_zelkora({"AppData.dat": tool_settings(2)}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.command("円、円弧の中心を求める", "3点をクリックする")
        # On a circle of 100 pixels (1500 twips) round (600, 500).
        overlay.place((500, 500), (600, 400), (700, 500))
        overlay.measure("円、円弧の中心を求める", "円、円弧の中心と半径を求める")
        self.screen.wait_clipboard("25 [mm]", 10)

        # Marker 3 is a red cross of 600 twips (40 pixels) on the centre.
        for point in ((600, 500), (585, 500), (615, 500), (600, 485), (600, 515)):
            overlay.wait_pixel(point, COLOURS["red"], "marker 3's cross")
        self.assertEqual(self.screen.pixel(610, 510), COLOURS["black"], "beside the cross is the overlay")


class Rectangle(harness.ZelkoraTestCase):
    def test_two_corners_give_width_times_height_on_the_clipboard(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": tool_settings(4)}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        # 200 pixels right and 150 up: 3000 by 2250 twips at 96 dpi.
        overlay.place((500, 500), (700, 350))
        result = overlay.measure("距離を計測", "2点を対角とする矩形を計測")
        self.screen.wait_clipboard("200 × 150 [Pixel]", 10)

        # Five rows, the ratio and "選択しない": the first row is the Twip one.
        result.choose(0, 7)
        self.screen.wait_clipboard("3000 × 2250 [Twip]", 10)


class Nudging(harness.ZelkoraTestCase):
    def test_three_presses_of_right_push_the_second_point_45_twips(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": tool_settings(0)}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        # 96 pixels apart: 1440 twips. The clicks leave the overlay active, marker 1 selected.
        overlay.place((500, 500), (596, 500))
        self.screen.key("Right", "Right", "Right")
        # The cross of the selected marker shows at its new place before the distance is taken.
        overlay.wait_pixel((599, 490), COLOURS["magenta"], "marker 1 three pixels right")
        overlay.measure_distance()
        self.screen.wait_clipboard("1485 [Twip]", 10)

    def test_the_keys_reach_the_overlay_right_after_its_menu_closes(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": tool_settings(0)}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.place((500, 500), (596, 500))
        # The menu is dismissed and nothing is clicked before the keys.
        overlay.menu("Escape").wait_gone(10)
        self.screen.key("Right", "Right", "Right")
        overlay.wait_pixel((599, 490), COLOURS["magenta"], "marker 1 three pixels right")
        overlay.measure_distance()
        self.screen.wait_clipboard("1485 [Twip]", 10)


if __name__ == "__main__":
    harness.main()
