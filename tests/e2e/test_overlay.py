"""The overlay opened from the tray menu: where it lies, its stacking and its opacity."""

import harness
from zelkora_ui import Zelkora, settings_line

class OverlayWindow(harness.ZelkoraTestCase):
    def _assert_overlay(self, files, first_run, alpha, opacity):
        """opacity: _NET_WM_WINDOW_OPACITY as Wine writes it, alpha/255 of 0xFFFFFFFF."""
        app = Zelkora(self.start_zelkora(files))
        if first_run:
            app.dismiss_guide()
        app.wait_in_tray()
        window = app.open_overlay().window
        self.assertEqual(window.name(), "Zelkora")
        self.assertEqual(window.geometry(), self.screen.geometry(), "the overlay does not cover the whole screen")
        self.assertTrue(window.is_above(), f"the overlay is not top-most: _NET_WM_STATE = {window.net_wm_state()}")
        self.assertEqual(window.opacity_value(), opacity,
                         f"the overlay's alpha is not {alpha}/255 (read {window.alpha()})")

    def test_first_run_covers_the_screen_top_most_at_80_of_255(self):
        self._assert_overlay(None, first_run=True, alpha=80, opacity=1347440720)

    def test_takes_the_stored_opacity(self):
        self._assert_overlay({"AppData.dat": settings_line(0, 200, 0, 0, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)},
                             first_run=False, alpha=200, opacity=3368601800)


if __name__ == "__main__":
    harness.main()
