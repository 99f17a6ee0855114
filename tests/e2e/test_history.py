"""The measuring history: three measurements listed in "計測履歴...", copied as
tab-separated rows, and still there after a restart."""

import harness
from zelkora_ui import Zelkora, settings_line

POINTS = ((400, 500), (1000, 800))
HISTORY_TITLE = "計測履歴"
HEADER = "時刻\t種類\t値\t点"
# Unit mm, the calibration guide already done.
SETTINGS_MM = settings_line(1, 80, 0, 0, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)


def copied_rows(text: str) -> list[list[str]] | None:
    """The rows of a copy with its header, or None for any other text.

    Wine hands the program's CR LF to X as LF."""
    lines = text.replace("\r\n", "\n").split("\n")
    if len(lines) < 2 or lines[0] != HEADER or lines[-1] != "":
        return None
    return [line.split("\t") for line in lines[1:-1]]


class History(harness.ZelkoraTestCase):
    def copy_from_history_window(self, app: Zelkora, before: set[int]) -> list[list[str]]:
        window = app.program.wait_new_window(before, name=HISTORY_TITLE, what="the history window")
        self.window = window
        g = window.geometry()
        # A click on the margin activates the window, which puts the focus in the list;
        # Tab goes on to "コピー".
        window.click(4, g.height - 4)
        self.screen.key("Tab", "space")
        text = self.screen.wait_clipboard(lambda t: copied_rows(t) is not None, 10)
        return copied_rows(text)

    def test_three_measurements_are_listed_copied_and_kept_across_a_restart(self):
        program = self.start_zelkora({"AppData.dat": SETTINGS_MM})
        app = Zelkora(program)
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.place(*POINTS)
        overlay.measure_distance()
        last = self.screen.wait_clipboard(lambda t: t.endswith(" [mm]"), 10)
        for item in ("X座標距離を計測", "Y座標距離を計測"):
            overlay.command("距離を計測", item)
            last = self.screen.wait_clipboard(lambda t, seen=last: t.endswith(" [mm]") and t != seen, 10)

        # Each result is on the disk as it is shown: a program ended now would lose none.
        on_disk = program.file("History.csv").decode("utf-8-sig").splitlines()
        self.assertEqual([line.split(",")[1] for line in on_disk[1:]], ["2点間", "X座標", "Y座標"], on_disk)

        before = program.shown_ids()
        overlay.command("計測履歴...")
        rows = self.copy_from_history_window(app, before)
        self.assertEqual([r[1] for r in rows], ["2点間", "X座標", "Y座標"], rows)
        for r in rows:
            self.assertEqual(len(r), 4, r)
            self.assertTrue(r[2].endswith(" [mm]"), r)
            self.assertEqual(r[3], "(400, 500) (1000, 800)", r)
        self.assertEqual(rows[2][2], last, "the value is the text the clipboard got")
        # Esc is its "閉じる".
        self.screen.key("Escape")
        self.window.wait_gone(10)
        # A fourth result, which also puts a single value on the clipboard.
        overlay.command("距離を計測", "2点間の距離を計測")
        self.screen.wait_clipboard(rows[0][2], 10)
        overlay.close()

        app.answer(app.ask_to_quit(), "y")
        program.wait_exit(10)
        stored = program.file("History.csv").decode("utf-8-sig")
        self.assertEqual(len(stored.splitlines()), 5, stored)

        again = self.start_again(program)
        app = Zelkora(again)
        app.wait_in_tray()
        before = again.shown_ids()
        app.tray_menu("Down", "Down", "Return")
        kept = self.copy_from_history_window(app, before)
        self.assertEqual(kept[:3], rows)
        self.assertEqual(kept[3][1:], rows[0][1:])
        self.screen.key("Escape")
        self.window.wait_gone(10)
        app.answer(app.ask_to_quit(), "y")
        again.wait_exit(10)


if __name__ == "__main__":
    harness.main()
