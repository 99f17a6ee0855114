"""Measuring while moving, through real input: the live readout beside the pointer read
from the screen, a drag with xdotool that measures as two clicks do, and the gap between
two lines of placement_screen's pattern traced and fixed with a click and a Shift+click."""

from __future__ import annotations

import harness
from placement_screen import (BLACK, GAP_COLUMNS, GAP_ROWS, WHITE, Image, PlacementCase, TextImages, ink, ink_bounds,
                              save_png)
from zelkora_ui import COLOURS, TITLE, ResultWindow, Zelkora, settings_line

# The unit Pixel, red points, a green ruler, the black overlay, markers one pixel wide.
LIVE_SETTINGS = settings_line(4, 80, 3, 4, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)
PLATE = (0x20, 0x20, 0x20)
# From the pointer to the plate's nearest corner at 96 dpi.
PLATE_GAP = 24
# Room enough for the three lines of a readout.
PLATE_ROOM = (320, 100)


class LiveReadout(PlacementCase):
    def test_the_label_beside_the_pointer_reads_the_distance_from_marker_0_and_flips_at_the_screens_edges(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": LIVE_SETTINGS, "Options.ini": "LiveReadout=1\r\n"}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.place((660, 560))
        texts = TextImages(self)
        room_w, room_h = PLATE_ROOM
        cases = (
            # Right of and below the pointer, as the loupe goes.
            ((960, 960), "500 [Pixel]\nΔX 300 [Pixel]\nΔY 400 [Pixel]", (960 + PLATE_GAP, 960 + PLATE_GAP), False),
            # In the lower right corner: flipped left and up, its corner as far from the pointer.
            ((1860, 1060), "1300 [Pixel]\nΔX 1200 [Pixel]\nΔY 500 [Pixel]",
             (1860 - PLATE_GAP - room_w, 1060 - PLATE_GAP - room_h), True),
        )
        screen = self.screen.geometry()
        for pointer, text, (x, y), flipped in cases:
            room_w, room_h = min(PLATE_ROOM[0], screen.width - x), min(PLATE_ROOM[1], screen.height - y)
            with self.subTest(pointer=pointer):
                self.screen.move_pointer(*pointer)
                expected = texts.drawn(text, PLATE, WHITE)
                last: list[str] = [""]
                seen: list[Image] = [[]]

                def reads() -> bool:
                    seen[0] = self.screen.pixels(x, y, room_w, room_h)
                    plate = ink_bounds(seen[0], BLACK)
                    if plate is None:
                        last[0] = "no plate"
                        return False
                    left, top, right, bottom = plate
                    near = (right, bottom) == (room_w, room_h) if flipped else (left, top) == (0, 0)
                    if not near:
                        last[0] = f"the plate at {plate} of the room at {(x, y)}"
                        return False
                    shown = ink([row[left:right] for row in seen[0][top:bottom]], PLATE)
                    last[0] = "the plate's text differs" if shown != expected else ""
                    return not last[0]

                try:
                    harness.poll(reads, 20, f"the readout {text!r} beside {pointer}", interval=0.2)
                except harness.HarnessError as e:
                    saved = save_png(seen[0], harness.work_root() / f"{self.id()}-readout.png")
                    raise harness.HarnessError(f"{e}; {last[0]} (seen: {saved})") from None


class DragToMeasure(PlacementCase):
    def test_a_drag_gives_the_result_window_and_clipboard_of_the_same_two_points_clicked(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": LIVE_SETTINGS, "Options.ini": "DragToMeasure=1\r\n"}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        # With the aid on a press and release on one spot is a click. Clicked first: a
        # click on marker 0's own pixel places nothing.
        overlay.place((700, 600), (1000, 1000))
        clicked = overlay.measure_distance()
        self.screen.wait_clipboard("500 [Pixel]", 10)
        clicked.choose_distance_entry("Twip")
        twips = self.screen.wait_clipboard(lambda text: text.endswith(" [Twip]"), 10)

        before = app.program.shown_ids()
        self.screen.press(700, 600)
        for point in ((703, 602), (760, 680), (900, 850)):
            self.screen.move_pointer(*point)
        self.screen.release(1000, 1000)
        dragged = ResultWindow(app, app.program.wait_new_window(before, name=TITLE, what="the drag's result window"))
        self.screen.wait_clipboard("500 [Pixel]", 10)
        dragged.choose_distance_entry("Twip")
        self.screen.wait_clipboard(twips, 10)


class GapTrace(PlacementCase):
    def test_the_gap_between_two_lines_is_traced_and_a_click_and_a_shift_click_fix_its_two_spans(self):
        self.show_pattern()
        app = Zelkora(self.start_zelkora({"AppData.dat": LIVE_SETTINGS, "Options.ini": "GapTrace=1\r\n"}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        left, right = GAP_COLUMNS
        top, bottom = GAP_ROWS
        x, y = 1180, 510
        self.screen.move_pointer(x, y)
        green = COLOURS["green"]
        # The spans from edge pixel to edge pixel in the ruler's colour, a tick across each end.
        for point in ((left, y), (left + 1, y), (right - 1, y), (right, y), (x, top), (x, top + 1),
                      (x, bottom - 1), (x, bottom), (left, y - 4), (right, y + 4), (x - 4, top), (x + 4, bottom)):
            overlay.wait_pixel(point, green, "the gap's spans and their ticks")
        for point in ((left - 1, y), (right + 1, y), (x, top - 1), (x, bottom + 1)):
            overlay.wait_pixel(point, BLACK, "the overlay past the spans' ends")

        self.screen.click(x, y)
        self.screen.wait_clipboard(f"{right - left} [Pixel]", 10)

        self.click_holding("shift", x, y)
        self.screen.wait_clipboard(f"{bottom - top} [Pixel]", 10)


if __name__ == "__main__":
    harness.main()
