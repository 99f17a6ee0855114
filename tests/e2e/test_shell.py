"""The application shell: the first start, the tray, quitting with its question, a
second copy, and settings that survive a restart."""

import harness
from zelkora_ui import SETTINGS_GUIDE_DONE, Zelkora, settings_line

POINTS = ((500, 500), (596, 500))
# A point of the overlay's background, clear of markers, menus and the result window.
BACKGROUND_POINT = (1700, 900)
WHITE = (255, 255, 255)


class FirstStart(harness.ZelkoraTestCase):
    def test_shows_the_calibration_guide_then_waits_in_the_tray(self):
        app = Zelkora(self.start_zelkora())
        app.dismiss_guide()
        app.wait_in_tray()
        self.assertTrue(harness.holds(lambda: not app.program.windows(), 1),
                        f"the program shows a window besides its tray icon: {app.program.describe_windows()}")

    def test_skips_the_guide_once_a_factor_was_confirmed(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE}))
        app.wait_in_tray()
        self.assertTrue(harness.holds(lambda: not app.program.windows(), 1.5),
                        f"a window came up although the guide was done: {app.program.describe_windows()}")


class Quitting(harness.ZelkoraTestCase):
    def test_no_keeps_the_program_and_writes_nothing_yes_ends_it_and_writes_the_settings(self):
        program = self.start_zelkora()
        app = Zelkora(program)
        app.dismiss_guide()
        app.wait_in_tray()

        # Only a box with a No button goes away on n.
        app.answer(app.ask_to_quit(), "n")
        settings = program.folder / "AppData.dat"
        # Longer than a Yes takes to write the file and remove the icon.
        self.assertTrue(harness.holds(lambda: program.running() and not settings.exists(), 3),
                        f"after No: running {program.running()}, AppData.dat written {settings.exists()}")
        # A removed icon stays removed, so one look after the wait tells; a look
        # on every poll could meet the tray window of a loaded X server mid-query.
        app.tray.wait_shown(5)

        app.answer(app.ask_to_quit(), "y")
        self.assertEqual(program.wait_exit(20), 0, "the program did not end cleanly")
        # The first run's settings after the start-up corrections, the guide not yet
        # done. The calibration box is still empty (only opening the overlay fills
        # in "1.00"), so field 8 is empty.
        self.assertEqual(program.file("AppData.dat"), b"0,80,0,0,0,1,0,,0,0,0,0,0,0\r\n")


class SecondCopy(harness.ZelkoraTestCase):
    def test_warns_and_ends_leaving_the_first_copy_and_its_settings_alone(self):
        stored = settings_line(2, 120, 3, 5, 4, 2, 0, "0.985", 4500, 3000, 6000, 4200, 0, 1)
        first = self.start_zelkora({"AppData.dat": stored})
        first_app = Zelkora(first)
        first_app.wait_in_tray()

        second = self.start_second_copy(first)
        second_app = Zelkora(second)
        second_app.answer(second_app.wait_message_box(what="the warning of the second copy"), "Return")
        self.assertEqual(second.wait_exit(20), 0, "the second copy did not end cleanly")

        self.assertTrue(first.keeps_running(1), "the first copy ended with the second")
        self.assertTrue(first_app.tray.is_shown(), "the first copy's tray icon went away")
        self.assertEqual(first.text_file("AppData.dat"), stored, "the second copy touched the settings file")


class Restart(harness.ZelkoraTestCase):
    def test_restores_the_unit_and_colour_and_stores_a_unit_changed_in_the_main_window(self):
        # Unit 1 (mm), scale colour 1 (white).
        program = self.start_zelkora({"AppData.dat": settings_line(1, 80, 0, 0, 1, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)})
        app = Zelkora(program)
        app.wait_in_tray()
        overlay = app.open_overlay()
        # No compositor: the screen shows the overlay's own colour, not its blend.
        self.assertEqual(self.screen.pixel(*BACKGROUND_POINT), WHITE, "the overlay's background is not white")
        overlay.place(*POINTS)
        overlay.measure_distance()
        self.screen.wait_clipboard("24.18745 [mm]", 10)
        overlay.close()

        main = app.restore_main_window()
        main.press("a")  # "Twip(&A)"
        app.answer(main.ask_to_quit(), "y")
        self.assertEqual(program.wait_exit(20), 0, "the program did not end cleanly")
        self.assertEqual(program.file("AppData.dat"), b"0,80,0,0,1,1,0,1.00,0,0,0,0,0,1\r\n")


if __name__ == "__main__":
    harness.main()
