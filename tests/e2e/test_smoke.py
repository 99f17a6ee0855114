"""zelkora.exe starts under Wine and shows its window."""

import harness


class StartsUnderWine(harness.ZelkoraTestCase):
    def test_shows_a_top_level_window_titled_zelkora(self):
        program = self.start_zelkora()
        # The main window may already be minimised into the tray when we look,
        # so its X window need not be mapped; it exists once it has been shown.
        window = program.wait_window(name="Zelkora", visible_only=False, timeout=60)
        self.assertEqual(window.pid(), program.pid)
        self.assertIn("zelkora.exe", window.wm_class())
        self.assertTrue(program.running(), "the program ended while its window was up")


if __name__ == "__main__":
    harness.main()
