"""Measurements kept on the screen: two distances and a box kept with P, on their pixels
and labelled, still there when the overlay opens again; the history's "画面に表示(&V)"
brings a row of an earlier run back onto the overlay, opening it."""

import harness
from zelkora_ui import COLOURS, TITLE, Overlay, Zelkora, settings_line

# The unit Pixel, red points, a white overlay, markers one pixel wide.
KEPT_SETTINGS = settings_line(4, 80, 3, 0, 1, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)
RED, WHITE = COLOURS["red"], COLOURS["white"]
LABEL_PLATE = (0x20, 0x20, 0x20)
# From a label to what it is beside, at 96 dpi.
LABEL_GAP = 6

HISTORY_TITLE = "計測履歴"
# History.csv as an earlier run left it: one distance on the primary screen.
EARLIER_RUN = ("\ufeff時刻,種類,値,点\r\n"
               "2024-12-01 10:00:00,2点間,300 [Pixel],\"(400, 500) (700, 500)\"\r\n").encode("utf-8")


class KeptMeasurements(harness.ZelkoraTestCase):
    def assert_drawn(self, overlay, points, colour, what):
        for point in points:
            overlay.wait_pixel(point, colour, what)

    def test_p_keeps_two_distances_and_a_box_on_their_pixels_across_closing_the_overlay(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": KEPT_SETTINGS}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        # Clear of the result window in the middle of the screen.
        overlay.place((300, 300), (600, 300))
        overlay.measure_distance()
        self.screen.wait_clipboard("300 [Pixel]", 10)
        overlay.window.hover(200, 200)
        self.screen.key("p")
        overlay.place((300, 700), (500, 760))
        overlay.measure("距離を計測", "X座標距離を計測")
        self.screen.wait_clipboard("200 [Pixel]", 10)
        overlay.window.hover(200, 200)
        self.screen.key("p")
        overlay.place((1300, 200), (1500, 350))
        result = overlay.measure("距離を計測", "2点を対角とする矩形を計測")
        self.screen.wait_clipboard("200 × 150 [Pixel]", 10)
        # P in the result window keeps its result too: to its field, under the pointer.
        g = result.geometry()
        result.window.hover(g.width // 3, g.height // 2)
        result.key("p")

        line = [(450, 300), (301, 300), (599, 300)]
        span = [(400, 700), (301, 700), (499, 700)]
        box = [(1400, 200), (1500, 275), (1400, 350), (1300, 275)]
        self.assert_drawn(overlay, line + span + box, RED, "a kept shape")
        # The ticks across the ends, and the span on the first point's row only.
        self.assert_drawn(overlay, [(300, 296), (600, 304), (500, 696)], RED, "a tick")
        self.assert_drawn(overlay, [(500, 760), (450, 310)], WHITE, "the overlay beside the shapes")
        # The line's label above right of its middle: its number's plate in the shape's colour, then its text.
        above = 300 - LABEL_GAP - 1  # the plates' last row, in their margin
        self.assert_drawn(overlay, [(450 + LABEL_GAP + 2, above)], RED, "the number's plate")
        self.assert_drawn(overlay, [(450 + LABEL_GAP + 40, above)], LABEL_PLATE, "the text's plate")

        overlay.close()
        overlay = app.open_overlay()
        self.assert_drawn(overlay, line + span + box, RED, "a kept shape after reopening")
        overlay.window.hover(200, 200)
        self.screen.key("BackSpace")
        self.assert_drawn(overlay, box, WHITE, "the box taken back by Backspace")
        self.assert_drawn(overlay, line + span, RED, "the shapes kept before it")

    def test_the_history_brings_a_row_of_an_earlier_run_back_onto_the_overlay(self):
        program = self.start_zelkora({"AppData.dat": KEPT_SETTINGS, "History.csv": EARLIER_RUN})
        app = Zelkora(program)
        app.wait_in_tray()
        before = program.shown_ids()
        app.tray_menu("Down", "Down", "Return")
        history = program.wait_new_window(before, name=HISTORY_TITLE, what="the history window")
        g = history.geometry()
        # A click on the margin activates the window; nothing is selected, so the button takes every row.
        history.click(4, g.height - 4)
        before = program.shown_ids()
        self.screen.key("alt+v")
        overlay = program.wait_new_window(before, name=TITLE, what="the overlay opened by 画面に表示")
        self.assertTrue(overlay.is_viewable())
        shown = Overlay(app, overlay)
        self.assert_drawn(shown, [(401, 500), (550, 500), (699, 500), (400, 496)], RED, "the row's line")
        self.assertEqual(program.file("History.csv"), EARLIER_RUN, "showing a row writes nothing")


if __name__ == "__main__":
    harness.main()
