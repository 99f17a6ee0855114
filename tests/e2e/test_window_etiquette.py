"""What a Windows user expects of the program's windows: Alt+F4 after the overlay's
menu closes the overlay as its own close command does, and the menus stay."""

import harness
from zelkora_ui import SETTINGS_GUIDE_DONE, Zelkora


class AltF4(harness.ZelkoraTestCase):
    def test_after_the_overlay_menu_it_closes_the_overlay_and_both_menus_still_open(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        menu = overlay.menu("Escape")
        menu.wait_gone(10)

        self.screen.key("alt+F4")
        overlay.window.wait_gone(10)
        self.assertTrue(app.program.running(), "Alt+F4 on the overlay ended the program")

        # The hidden menu host survived: the tray menu opens the overlay again,
        # and the overlay's own menu opens.
        again = app.open_overlay()
        again.menu("Escape").wait_gone(10)
        again.close()


if __name__ == "__main__":
    harness.main()
