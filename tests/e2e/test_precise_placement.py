"""Placing precisely on a known picture: clicks that snap to the edges of a black
rectangle (and do not with Alt held), key C's colour on the clipboard, the picture
taken again with F5 or from the menu after the pattern changed, the loupe beside
the pointer, and Options.ini across a restart. The pattern is placement_screen's."""

import harness
from placement_screen import (LOUPE_TITLE, OUTSIDE_LEFT, OUTSIDE_RIGHT, PIXEL_SETTINGS, LoupeView, PlacementCase,
                              cell_faults, pattern_colour, with_marker)
from zelkora_ui import Overlay, Zelkora

DEFAULT_OPTIONS = ("LoupeShown=0\r\nLoupeZoom=8\r\nSnapToEdges=0\r\nSnapTolerance=32\r\nSnapRadius=8\r\n"
                   "HotKey=Ctrl+Alt+M\r\nLiveReadout=0\r\nDragToMeasure=0\r\nGapTrace=0\r\nScreens=primary\r\n"
                   "LogicalPixels=0\r\nCopyFormat=\r\nCopyFormatRect=\r\n")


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


class Retake(PlacementCase):
    def test_f5_reads_the_changed_pattern_for_the_colour_the_loupe_and_snapping_and_the_markers_stay(self):
        pattern = self.show_pattern()
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS,
                                          "Options.ini": "SnapToEdges=1\r\nLoupeShown=1\r\n"}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        loupe = LoupeView(self, app.program.wait_window(name=LOUPE_TITLE))
        overlay.place(OUTSIDE_LEFT, OUTSIDE_RIGHT)  # on the rectangle's edge pixels x 400 and 599

        # Beneath the overlay the rectangle now reaches to x 649 and the block has a new colour.
        self.change_pattern(pattern)
        self.key_at((1050, 350), "c")
        self.screen.wait_clipboard("#12AB3F", 10)  # the picture taken when the overlay opened

        self.key_at((1050, 350), "F5")
        self.key_at((1050, 350), "c")
        self.screen.wait_clipboard("#C0306A", 10)

        def changed(x: int, y: int):
            return pattern_colour(x, y, changed=True)

        pointer = (1000, 350)  # the block's left edge
        self.screen.move_pointer(*pointer)
        loupe.wait_showing(lambda image: cell_faults(image, 8, pointer, changed) +
                           loupe.caption_faults(image, "1000, 350", "#C0306A"), "the changed block in the loupe")

        # Marker 1, selected, on x 599 where the rectangle now goes on.
        marked = with_marker(changed, (599, 350))
        pointer = (601, 351)
        self.screen.move_pointer(*pointer)
        loupe.wait_showing(lambda image: cell_faults(image, 8, pointer, marked),
                           "marker 1 where it was, on the changed rectangle")

        self.x_distance(overlay)
        self.screen.wait_clipboard("199 [Pixel]", 10)
        # Snapping reads the new picture: the edge pixels x 649 and 400. Right first: a click
        # that lands on marker 0's pixel (x 400) places nothing.
        overlay.place((652, 350), OUTSIDE_LEFT)
        self.x_distance(overlay)
        self.screen.wait_clipboard("249 [Pixel]", 10)


    def test_the_menus_retake_leaves_out_the_menu_and_the_result_window_which_stays(self):
        pattern = self.show_pattern()
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS, "Options.ini": "LoupeShown=1\r\n"}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        app.program.wait_window(name=LOUPE_TITLE)
        overlay.place((700, 250), (1200, 250))
        result = overlay.measure("距離を計測", "X座標距離を計測")
        self.screen.wait_clipboard("500 [Pixel]", 10)
        where = result.geometry()

        self.change_pattern(pattern)
        overlay.command("画面を取り込み直す\tF5")  # the menu opens at Overlay.MENU_POINT
        self.assertTrue(result.window.is_viewable(), "the result window did not come back")
        self.assertEqual(result.geometry(), where)
        app.program.wait_window(name=LOUPE_TITLE)
        # Each colour differs from the one before, so each key C shows.
        menu_x, menu_y = Overlay.MENU_POINT
        self.key_at((menu_x + 50, menu_y + 20), "c")
        self.screen.wait_clipboard("#FFFFFF", 10)  # the pattern, not the menu nor the overlay
        self.key_at((1050, 350), "c")
        self.screen.wait_clipboard("#C0306A", 10)
        self.key_at((where.x + 10, where.y + where.height // 2), "c")
        self.screen.wait_clipboard("#FFFFFF", 10)  # the pattern, not the result window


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
