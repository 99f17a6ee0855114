"""Placing precisely on a known picture: clicks that snap to the edges of a black
rectangle (and do not with Alt held), key C's colour on the clipboard, the loupe
beside the pointer, and Options.ini across a restart.

Under Wine a picture of the screen sees Wine's windows only, so the picture is the
pattern window of helpers/pattern_window.cpp: white from (300, 200) to
(1300, 600), a black rectangle from x 400 to 599 and y 300 to 399, a block of
#12AB3F from (1000, 300) to (1100, 400)."""

import os
import time
from pathlib import Path

import harness
from zelkora_ui import Zelkora, settings_line

# The unit Pixel (index 4), no calibration guide.
PIXEL_SETTINGS = settings_line(4, 80, 0, 0, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)
# Three pixels outside the rectangle's left and right edges, on its middle row.
OUTSIDE_LEFT, OUTSIDE_RIGHT = (397, 350), (602, 350)
LOUPE_TITLE = "Zelkora ルーペ"
# Wine caches the pointer's position for about 100 ms.
POINTER_SETTLE_S = 0.3
DEFAULT_OPTIONS = ("LoupeShown=0\r\nLoupeZoom=8\r\nSnapToEdges=0\r\nSnapTolerance=32\r\nSnapRadius=8\r\n"
                   "HotKey=Ctrl+Alt+M\r\n")


class PlacementCase(harness.ZelkoraTestCase):
    def show_pattern(self) -> harness.Program:
        helper = os.environ.get("ZK_PATTERN_WINDOW")
        if not helper or not Path(helper).exists():
            raise harness.HarnessError("ZK_PATTERN_WINDOW names no pattern window program")
        pattern = self.start_program([helper])
        pattern.wait_window(name="Zelkora pattern")
        # Until it has painted.
        harness.poll(lambda: self.screen.pixel(500, 350) == (0, 0, 0), 10, "the pattern painted")
        return pattern

    def x_distance(self, overlay) -> None:
        overlay.measure("距離を計測", "X座標距離を計測")

    def alt_click(self, x: int, y: int) -> None:
        self.screen.move_pointer(x, y)
        time.sleep(POINTER_SETTLE_S)
        self.screen.xdotool("keydown", "alt")
        try:
            self.screen.xdotool("click", "1")
        finally:
            self.screen.xdotool("keyup", "alt")

    def key_at(self, point: tuple[int, int], key: str) -> None:
        self.screen.move_pointer(*point)
        time.sleep(POINTER_SETTLE_S)
        self.screen.key(key)


class Snapping(PlacementCase):
    def test_clicks_outside_a_rectangle_measure_its_width_and_alt_keeps_them_where_they_fell(self):
        self.show_pattern()
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS, "Options.ini": "SnapToEdges=1\r\n"}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.place(OUTSIDE_LEFT, OUTSIDE_RIGHT)
        self.x_distance(overlay)
        # The edge pixels x 400 and 599.
        self.screen.wait_clipboard("199 [Pixel]", 10)

        self.alt_click(*OUTSIDE_LEFT)
        self.alt_click(*OUTSIDE_RIGHT)
        self.x_distance(overlay)
        self.screen.wait_clipboard("205 [Pixel]", 10)

        # Key C: the colour of the pointer's pixel on the picture, in upper-case hex. A click
        # gives the overlay the keyboard back from the result list.
        overlay.place((700, 700))
        self.key_at((1050, 350), "c")
        self.screen.wait_clipboard("#12AB3F", 10)
        self.key_at((350, 250), "c")
        self.screen.wait_clipboard("#FFFFFF", 10)


class Loupe(PlacementCase):
    def test_options_survive_a_restart_and_the_loupe_keeps_off_the_pointer_in_a_corner(self):
        pattern = self.show_pattern()
        first = self.start_zelkora({"AppData.dat": PIXEL_SETTINGS})
        app = Zelkora(first)
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.place((700, 700))  # the overlay takes the keys
        self.key_at((700, 700), "z")
        app.program.wait_window(name=LOUPE_TITLE)
        self.key_at((700, 700), "s")
        overlay.close()
        # Gone before the program: Wine would hand the pattern the focus as the program ends.
        (pattern.folder / "stop").write_bytes(b"")
        pattern.process.wait(20)
        app.answer(app.ask_to_quit(), "y")
        self.assertEqual(first.wait_exit(20), 0, "the program did not end cleanly")
        self.assertEqual(first.text_file("Options.ini"),
                         DEFAULT_OPTIONS.replace("LoupeShown=0", "LoupeShown=1").replace("SnapToEdges=0",
                                                                                         "SnapToEdges=1"))
        self.assertEqual(first.text_file("AppData.dat"), PIXEL_SETTINGS)

        self.show_pattern()
        again = Zelkora(self.start_again(first))
        again.wait_in_tray()
        overlay = again.open_overlay()
        loupe = again.program.wait_window(name=LOUPE_TITLE)
        # Beside the pointer in the lower right corner, flipped left and up.
        self.screen.move_pointer(1915, 1075)

        def placed() -> bool:
            g = loupe.geometry()
            return (g.width, g.height) == (168, 188) and g.x + g.width <= 1915 and g.y + g.height <= 1075
        harness.poll(placed, 10, f"the loupe flipped clear of the pointer: {loupe.geometry()}")
        g = loupe.geometry()
        self.assertEqual((g.x, g.y), (1915 - 24 - 168, 1075 - 24 - 188))

        # Snapping came back on from Options.ini.
        overlay.place(OUTSIDE_LEFT, OUTSIDE_RIGHT)
        self.x_distance(overlay)
        self.screen.wait_clipboard("199 [Pixel]", 10)


if __name__ == "__main__":
    harness.main()
