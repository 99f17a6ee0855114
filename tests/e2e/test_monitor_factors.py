"""A calibration factor of the second monitor's own, on two monitors side by side with the
overlay over both: set in the options window it changes mm there and not on the primary; a
known length measured there sets it again and leaves the main window's box and AppData.dat
as they were; after a restart both factors hold."""

import re

import harness
from zelkora_ui import Zelkora, settings_line

OPTIONS_TITLE = "Zelkora オプション"
DIALOG_TITLE = "実寸から補正値を求める"
# Unit mm, factor 1.00, the calibration guide already done.
SETTINGS_MM = settings_line(1, 80, 0, 0, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)
OPTIONS = "Screens=all\r\n"
# 1000 pixels at 96 dpi read 251.9526 mm uncorrected.
PRIMARY_MM = "251.9526 [mm]"
AT_1_10 = "277.1478 [mm]"
# 260 / 251.95258 gives 1.031940, which reads 260 to the rounding of its last digit.
KNOWN_MM = "260"
KNOWN_FACTOR = "1.031940"
AT_KNOWN = "259.9999 [mm]"
FACTOR_LINE = re.compile(r"^CalibrationFactor\.([A-Za-z0-9._-]+)=(.*)$")


class MonitorFactors(harness.ZelkoraTestCase):
    layout = harness.SIDE_BY_SIDE

    def primary_points(self):
        return self.layout.to_x(400, 500), self.layout.to_x(1400, 500)

    def second_points(self, y: int = 500):
        x = self.layout.second.area.x
        return self.layout.to_x(x + 300, y), self.layout.to_x(x + 1300, y)

    def measure(self, overlay, points, expected: str) -> None:
        overlay.place(*points)
        overlay.measure_distance()
        self.screen.wait_clipboard(expected, 10)

    def set_second_factor_in_options_window(self, program, app: Zelkora, factor: str) -> None:
        before = program.shown_ids()
        app.tray_menu("Up", "Up", "Return")
        window = program.wait_new_window(before, name=OPTIONS_TITLE, what="the options window")
        window.click(3, window.geometry().height - 3)
        # The factor's label leads to its field; the list of monitors comes before it,
        # and End selects its last row, the second monitor's.
        self.screen.key("alt+c", "shift+Tab", "End", "alt+c")
        self.screen.type_text(factor)
        # 設定 keeps the focus; Return in the field is OK's.
        self.screen.key("alt+k", "alt+c", "Return")
        window.wait_gone(10)

    def factor_lines(self, program) -> dict[str, str]:
        text = program.file("Options.ini").decode("utf-8")
        return {m.group(1): m.group(2) for m in map(FACTOR_LINE.match, text.splitlines()) if m}

    def test_the_second_monitors_own_factor_set_by_hand_and_from_a_known_length_holds_after_a_restart(self):
        program = self.start_zelkora({"AppData.dat": SETTINGS_MM, "Options.ini": OPTIONS})
        app = Zelkora(program)
        app.wait_in_tray()
        self.set_second_factor_in_options_window(program, app, "1.10")

        overlay = app.open_overlay()
        overlay.menu_point = self.layout.to_x(800, 300)
        self.measure(overlay, self.primary_points(), PRIMARY_MM)
        self.measure(overlay, self.second_points(), AT_1_10)

        # The markers stay on the second monitor's points.
        before = program.shown_ids()
        overlay.command("距離を計測", "実寸から補正値を求める...")
        dialog = program.wait_new_window(before, name=DIALOG_TITLE, what="the known-length dialog")
        dialog.click(4, dialog.geometry().height - 4)
        self.screen.type_text(KNOWN_MM)
        self.screen.key("Return")
        dialog.wait_gone(10)

        # Elsewhere on the same monitor: markers placed anew.
        self.measure(overlay, self.second_points(600), AT_KNOWN)
        self.measure(overlay, self.primary_points(), PRIMARY_MM)
        overlay.close()
        app.answer(app.ask_to_quit(), "y")
        program.wait_exit(10)

        self.assertEqual(program.file("AppData.dat"), SETTINGS_MM.encode("ascii"),
                         "the main window's box or AppData.dat changed")
        factors = self.factor_lines(program)
        self.assertEqual(list(factors.values()), [KNOWN_FACTOR], program.file("Options.ini"))
        self.assertIn("Screens=all", program.file("Options.ini").decode("utf-8").splitlines())

        again = self.start_again(program)
        app = Zelkora(again)
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.menu_point = self.layout.to_x(800, 300)
        self.measure(overlay, self.second_points(), AT_KNOWN)
        self.measure(overlay, self.primary_points(), PRIMARY_MM)
        overlay.close()
        app.answer(app.ask_to_quit(), "y")
        again.wait_exit(10)
        self.assertEqual(self.factor_lines(again), factors, "the quit after the restart changed the factor")
        self.assertEqual(again.file("AppData.dat"), SETTINGS_MM.encode("ascii"))


if __name__ == "__main__":
    harness.main()
