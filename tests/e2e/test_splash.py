"""The splash at start-up: centred, top-most, its size at 96 dpi, gone within
a few seconds by itself, and at once when clicked."""

import time

import harness
from zelkora_ui import SETTINGS_GUIDE_DONE, Zelkora

# 6285 x 1800 twips at 15 twips a pixel, centred on the 1920 x 1080 screen
# (left 11257.5 twips, kept at pixel 751).
SPLASH_SIZE = (419, 120)
SPLASH_PLACE = (751, 480)
# From its showing to the end of its slowest effect: 52 ticks of 30 ms.
SPLASH_LIFE_S = 52 * 0.030


class Splash(harness.ZelkoraTestCase):
    def test_stands_centred_and_top_most_then_closes_itself(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE}))
        splash = harness.poll(app.splash, 20, "the splash")
        widths, heights, places = [], [], set()
        # Sampled until it closes: the first samples come before its effect begins.
        while app.splash() is not None:
            try:
                g = splash.geometry()
            except harness.HarnessError:
                break
            widths.append(g.width)
            heights.append(g.height)
            places.add((g.x, g.y))
            self.assertTrue(splash.is_above(), "the splash is not top-most")
            time.sleep(0.05)
        self.assertEqual((max(widths), max(heights)), SPLASH_SIZE)
        self.assertIn(SPLASH_PLACE, places)
        app.wait_splash_gone(10)

    def test_a_click_closes_it_at_once(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE}))
        splash = harness.poll(app.splash, 20, "the splash")
        seen = time.monotonic()
        g = splash.geometry()
        self.screen.click(g.x + g.width // 2, g.y + g.height // 3)
        app.wait_splash_gone(5)
        self.assertLess(time.monotonic() - seen, SPLASH_LIFE_S * 0.7, "the splash did not close on the click")
        app.wait_in_tray()


if __name__ == "__main__":
    harness.main()
