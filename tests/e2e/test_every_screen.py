"""The overlay on more than the primary, on two monitors side by side and with the primary
on the right: `Screens=all` measures across them and on the other monitor, whose loupe,
snapping, stored points, menu and result window keep to it; `Screens=pointer` covers the
pointer's monitor; the menu's "表示する画面" switches at once and keeps the markers."""

import harness
from harness import Geometry, Program
from placement_screen import LOUPE_TITLE, PIXEL_SETTINGS, STRIP_HEIGHT, VIEW_SIZE, WHITE, LoupeView, cell_faults
from zelkora_ui import SETTINGS_GUIDE_DONE, TITLE, Overlay, Zelkora, settings_line

ALL = "Screens=all\r\n"
POINTER = "Screens=pointer\r\n"
# Point colour red, black overlay, markers one pixel wide, unit Twip.
AIDS_SETTINGS = settings_line(0, 80, 3, 4, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)
RED = (255, 0, 0)
# The loupe's colour for a pixel on no monitor.
NO_MONITOR = (0x80, 0x80, 0x80)
LOUPE_GAP = 24
TWIPS_PER_PIXEL = 15


def inside(inner: Geometry, outer: Geometry) -> bool:
    return (outer.x <= inner.x and inner.x + inner.width <= outer.x + outer.width and outer.y <= inner.y and
            inner.y + inner.height <= outer.y + outer.height)


class EveryScreen:
    layout: harness.MonitorLayout

    # --- where things are, in Windows screen pixels ---

    def second(self) -> Geometry:
        return self.layout.second.area

    def second_x(self) -> Geometry:
        """The other monitor as X root pixels."""
        return self.layout.area_to_x(self.second())

    def across(self) -> tuple[tuple[int, int], tuple[int, int]]:
        """A point on each monitor, 800 across and 600 down from each other: 1000 pixels apart."""
        seam = max(m.area.x for m in self.layout.monitors)
        return (seam - 300, 400), (seam + 500, 1000)

    def to_x(self, *points: tuple[int, int]) -> list[tuple[int, int]]:
        return [self.layout.to_x(*p) for p in points]

    def open_overlay(self, app: Zelkora, menu_point: tuple[int, int] | None = None) -> Overlay:
        """The overlay with its menu opened at menu_point (default: on the primary)."""
        overlay = app.open_overlay()
        overlay.menu_point = self.layout.to_x(*(menu_point or (800, 300)))
        return overlay

    def covers(self, program: Program, area: Geometry) -> bool:
        """Some window of the overlay holds the whole of area (X root pixels)."""
        for window in program.windows():
            try:
                if window.name() == TITLE and inside(area, window.geometry()):
                    return True
            except harness.HarnessError:
                continue  # gone between the listing and the look
        return False

    # --- Screens=all ---

    def test_all_covers_both_monitors_and_a_distance_across_them_is_exact_in_pixels(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS, "Options.ini": ALL}))
        app.wait_in_tray()
        overlay = self.open_overlay(app)
        for monitor in self.layout.monitors:
            area = self.layout.area_to_x(monitor.area)
            self.assertTrue(self.covers(app.program, area),
                            f"no overlay window covers the monitor {area}: {app.program.describe_windows()}")
        overlay.place(*self.to_x(*self.across()))
        overlay.measure_distance()
        self.screen.wait_clipboard("1000 [Pixel]", 10)

    def test_all_measures_a_distance_on_the_other_monitor_in_its_twips(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE, "Options.ini": ALL}))
        app.wait_in_tray()
        second = self.second()
        overlay = self.open_overlay(app, (second.x + 1000, 300))
        # 300 pixels at 96 dpi.
        overlay.place(*self.to_x((second.x + 140, 600), (second.x + 440, 600)))
        overlay.measure_distance()
        self.screen.wait_clipboard("4500 [Twip]", 10)

    def test_all_keeps_the_loupe_on_the_other_monitor_flipped_left_and_up_in_its_corner(self):
        second = self.second()
        right, bottom = second.x + second.width, second.y + second.height
        self.show_placed_pattern(right - harness.PLACED_FIELD.width, bottom - harness.PLACED_FIELD.height)
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS, "Options.ini": ALL + "LoupeShown=1\r\n"}))
        app.wait_in_tray()
        self.open_overlay(app)
        loupe = LoupeView(self, app.program.wait_window(name=LOUPE_TITLE))
        pointer = (right - 10, bottom - 5)
        self.screen.move_pointer(*self.layout.to_x(*pointer))

        size = (VIEW_SIZE, VIEW_SIZE + STRIP_HEIGHT)
        flipped = self.layout.area_to_x(Geometry(pointer[0] - LOUPE_GAP - size[0], pointer[1] - LOUPE_GAP - size[1],
                                                 *size))
        harness.poll(lambda: loupe.window.geometry() == flipped, 10,
                     f"the loupe at {flipped}, flipped left of and above the pointer inside its monitor "
                     f"{self.second_x()} (it is at {loupe.window.geometry()})")

        def colour_at(x: int, y: int):
            # The pattern's white field fills the monitor's corner; below it is no monitor.
            return WHITE if self.layout.on_monitor(x, y) else NO_MONITOR
        loupe.wait_showing(lambda image: cell_faults(image, 8, pointer, colour_at, reach=6) +
                           loupe.caption_faults(image, f"{pointer[0]}, {pointer[1]}", "#FFFFFF"),
                           "the corner of the other monitor in the loupe, grey where no monitor is")

    def test_all_snaps_to_the_edges_of_a_rectangle_on_the_other_monitor(self):
        second = self.second()
        corner = (second.x + 200, 300)
        self.show_placed_pattern(*corner)
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS, "Options.ini": ALL + "SnapToEdges=1\r\n"}))
        app.wait_in_tray()
        overlay = self.open_overlay(app, (second.x + 1000, 800))
        rect = harness.PLACED_RECTANGLE
        left, right = corner[0] + rect.x, corner[0] + rect.x + rect.width - 1
        middle = corner[1] + rect.y + rect.height // 2
        # Three pixels outside each edge; without snapping 205 pixels apart.
        overlay.place(*self.to_x((left - 3, middle), (right + 3, middle)))
        overlay.measure("距離を計測", "X座標距離を計測")
        self.screen.wait_clipboard(f"{right - left} [Pixel]", 10)

    def test_all_brings_a_point_stored_on_the_other_monitor_back_after_a_restart(self):
        first = self.start_zelkora({"AppData.dat": AIDS_SETTINGS, "Options.ini": ALL})
        app = Zelkora(first)
        app.wait_in_tray()
        overlay = self.open_overlay(app)
        point = (self.second().x + 440, 300)
        overlay.place(*self.to_x(point))
        overlay.command("ポイントを記憶する", "1点目を記憶")
        overlay.close()
        app.answer(app.ask_to_quit(), "y")
        self.assertEqual(first.wait_exit(20), 0, "the program did not end cleanly")
        # The corner of the marker's square: its centre less 300 twips.
        corner = [v * TWIPS_PER_PIXEL - 300 for v in point]
        self.assertEqual(first.text_file("AppData.dat"),
                         settings_line(0, 80, 3, 4, 0, 1, 0, "1.00", *corner, 0, 0, 0, 1))
        self.assertIn("Screens=all", first.text_file("Options.ini").split("\r\n"))

        again = Zelkora(self.start_again(first))
        again.wait_in_tray()
        overlay = self.open_overlay(again)
        overlay.command("記憶したポイントへ移動", "1点目へ移動")
        x, y = point
        for shown in self.to_x((x, y), (x - 15, y), (x + 15, y), (x, y - 15), (x, y + 15)):
            overlay.wait_pixel(shown, RED, "marker 0 back on the point stored on the other monitor")

    def test_all_opens_the_menu_and_the_result_window_inside_the_monitor_of_the_points(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS, "Options.ini": ALL}))
        app.wait_in_tray()
        second = self.second()
        right, bottom = second.x + second.width, second.y + second.height
        # Near the corner: a menu or window placed for the virtual screen would reach past it.
        overlay = self.open_overlay(app, (right - 20, bottom - 20))
        overlay.place(*self.to_x((right - 300, bottom - 100), (right - 200, bottom - 100)))
        menu = overlay.menu()
        self.assertTrue(inside(menu.geometry(), self.second_x()),
                        f"the menu {menu.geometry()} leaves its monitor {self.second_x()}")
        self.screen.key("Escape")
        menu.wait_gone(10)

        result = overlay.measure_distance()
        self.screen.wait_clipboard("100 [Pixel]", 10)
        self.assertTrue(inside(result.geometry(), self.second_x()),
                        f"the result window {result.geometry()} is not inside its monitor {self.second_x()}")

    # --- Screens=pointer and the menu ---

    def test_pointer_covers_exactly_the_monitor_the_pointer_is_on_when_it_opens(self):
        program = self.start_zelkora({"AppData.dat": PIXEL_SETTINGS, "Options.ini": POINTER})
        app = Zelkora(program)
        app.wait_in_tray()
        order = (self.layout.second, self.layout.primary, self.layout.second)
        for i, monitor in enumerate(order):
            area = self.layout.area_to_x(monitor.area)
            self.screen.move_pointer(*area.centre)
            window = self.open_by_hot_key(app)
            harness.poll(lambda: window.geometry() == area, 10,
                         f"the overlay to cover exactly {area} (it covers {window.geometry()})")
            if i + 1 < len(order):
                app.post_hot_key()
                window.wait_gone(10)

        # It measures there too.
        second = self.second()
        overlay = Overlay(app, window)
        overlay.menu_point = self.layout.to_x(second.x + 1000, 800)
        overlay.place(*self.to_x((second.x + 100, 100), (second.x + 400, 500)))
        overlay.measure_distance()
        self.screen.wait_clipboard("500 [Pixel]", 10)

    def open_by_hot_key(self, app: Zelkora) -> harness.Window:
        before = app.program.shown_ids()
        app.post_hot_key()
        return app.program.wait_new_window(before, name=TITLE, what="the overlay")

    def test_the_menu_switches_to_every_screen_at_once_and_the_marker_keeps_its_pixel(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS}))
        app.wait_in_tray()
        overlay = self.open_overlay(app)
        points = self.across()
        on_primary = next(p for p in points if self.layout.on_monitor(*p) is self.layout.primary)
        on_second = next(p for p in points if p is not on_primary)
        overlay.place(*self.to_x(on_primary))

        overlay.choose_screens("すべての画面")
        harness.poll(lambda: self.covers(app.program, self.second_x()), 10,
                     f"the overlay to cover the other monitor {self.second_x()}")
        overlay.place(*self.to_x(on_second))
        overlay.measure_distance()
        self.screen.wait_clipboard("1000 [Pixel]", 10)


class SideBySide(EveryScreen, harness.ZelkoraTestCase):
    layout = harness.SIDE_BY_SIDE


class PrimaryOnTheRight(EveryScreen, harness.ZelkoraTestCase):
    layout = harness.PRIMARY_ON_THE_RIGHT


if __name__ == "__main__":
    harness.main()
