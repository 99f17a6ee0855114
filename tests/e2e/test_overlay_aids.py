"""The overlay's aids to the eye through real clicks and the popup menu: the ruler
crosshair following the pointer, a guide line, and a stored point that survives a
restart."""

import time

import harness
from zelkora_ui import COLOURS, Zelkora, settings_line

# Point colour red, ruler colour green, black overlay, markers one pixel wide.
AIDS_SETTINGS = settings_line(0, 80, 3, 4, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)


class Ruler(harness.ZelkoraTestCase):
    def test_the_crosshair_spans_the_screen_at_the_pointer_and_follows_it_everywhere(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": AIDS_SETTINGS}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.command("ルーラーを表示")

        green, black = COLOURS["green"], COLOURS["black"]
        self.screen.move_pointer(400, 300)
        for point in ((5, 300), (1910, 300), (400, 5), (400, 1070)):
            overlay.wait_pixel(point, green, "the ruler through the pointer")
        self.assertEqual(self.screen.pixel(5, 305), black, "the horizontal line is more than one pixel wide")

        # Past the half second after which the ruler only looks every 100 ms.
        time.sleep(1)
        self.screen.move_pointer(1200, 700)
        for point in ((5, 700), (1200, 5)):
            overlay.wait_pixel(point, green, "the ruler at the pointer's new place")
        for point in ((5, 300), (400, 5)):
            overlay.wait_pixel(point, black, "the ruler gone from its old place")

        # Over the result window the overlay gets no mouse messages: the slow tick finds the pointer.
        overlay.place((500, 500), (596, 500))
        result = overlay.measure_distance()
        time.sleep(1)
        x, y = result.geometry().centre
        self.screen.move_pointer(x, y)
        for point in ((5, y), (x, 5)):
            overlay.wait_pixel(point, green, "the ruler at the pointer over the result window")


class GuideLine(harness.ZelkoraTestCase):
    def test_shows_white_between_its_two_points_once_fixed(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": AIDS_SETTINGS}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.command("ラインを入れる", "ライン1")
        overlay.place((300, 600), (700, 600))
        overlay.command("ライン決定")

        white, black = COLOURS["white"], COLOURS["black"]
        # Where the markers' bars were, the line alone remains.
        for point in ((300, 600), (310, 600), (500, 600), (690, 600), (700, 600)):
            overlay.wait_pixel(point, white, "the guide line")
        for point in ((300, 590), (700, 610), (295, 600), (705, 600)):
            overlay.wait_pixel(point, black, "the overlay beside the line, the markers gone")


class StoredPoint(harness.ZelkoraTestCase):
    def test_survives_quitting_and_brings_marker_0_back(self):
        first = self.start_zelkora({"AppData.dat": AIDS_SETTINGS})
        app = Zelkora(first)
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.place((400, 300))  # marker 0 centred at (6000, 4500) twips, selected
        overlay.command("ポイントを記憶する", "1点目を記憶")
        overlay.close()
        app.answer(app.ask_to_quit(), "y")
        self.assertEqual(first.wait_exit(20), 0, "the program did not end cleanly")
        # The corner of the marker's square: centre less 300 twips.
        self.assertEqual(first.text_file("AppData.dat"), settings_line(0, 80, 3, 4, 0, 1, 0, "1.00", 5700, 4200,
                                                                         0, 0, 0, 1))

        again = Zelkora(self.start_again(first))
        again.wait_in_tray()
        overlay = again.open_overlay()
        overlay.command("記憶したポイントへ移動", "1点目へ移動")
        for point in ((400, 300), (385, 300), (415, 300), (400, 285), (400, 315)):
            overlay.wait_pixel(point, COLOURS["red"], "marker 0 back on the stored point, unselected")


if __name__ == "__main__":
    harness.main()
