"""Measurements kept on the screen: the history's "画面に表示(&V)" brings a row of an
earlier run back onto the overlay, opening it."""

import harness
from zelkora_ui import SETTINGS_GUIDE_DONE, TITLE, Zelkora

HISTORY_TITLE = "計測履歴"
# History.csv as an earlier run left it: one distance on the primary screen.
EARLIER_RUN = ("\ufeff時刻,種類,値,点\r\n"
               "2024-12-01 10:00:00,2点間,300 [Pixel],\"(400, 500) (700, 500)\"\r\n").encode("utf-8")


class KeptMeasurements(harness.ZelkoraTestCase):
    def test_the_history_brings_a_row_of_an_earlier_run_back_onto_the_overlay(self):
        program = self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE, "History.csv": EARLIER_RUN})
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
        self.assertEqual(program.file("History.csv"), EARLIER_RUN, "showing a row writes nothing")


if __name__ == "__main__":
    harness.main()
