"""The splash at start-up: centred, top-most, its size at 96 dpi, and gone
within a few seconds by itself."""

import time

import harness
from zelkora_ui import SETTINGS_GUIDE_DONE, Zelkora

# 6285 x 1800 twips at 15 twips a pixel, centred on the 1920 x 1080 screen
# (left 11257.5 twips, kept at pixel 751).
SPLASH_SIZE = (419, 120)
SPLASH_PLACE = (751, 480)
# Its slowest effect ends 52 ticks of 30 ms after it shows; Wine's start-up
# may hold the program's thread a little longer.
CLOSES_WITHIN_S = 8


class Splash(harness.ZelkoraTestCase):
    def test_stands_centred_and_top_most_then_closes_itself(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE}))
        splash = harness.poll(app.splash, 20, "the splash")
        # Wine marks it once mapped; after it closes, its X window lingers unmarked.
        harness.poll(splash.is_above, 5, "the splash to stand top-most")
        widths, heights, places = [], [], set()
        # Sampled until it closes: the first samples come before its effect begins.
        deadline = time.monotonic() + CLOSES_WITHIN_S
        while app.splash() is not None and time.monotonic() < deadline:
            try:
                g = splash.geometry()
            except harness.HarnessError:
                break
            widths.append(g.width)
            heights.append(g.height)
            places.add((g.x, g.y))
            time.sleep(0.05)
        self.assertEqual((max(widths), max(heights)), SPLASH_SIZE)
        self.assertIn(SPLASH_PLACE, places)
        self.assertIsNone(app.splash(), f"the splash was still there after {CLOSES_WITHIN_S} s")

    def test_a_click_closes_it_before_its_effect_begins(self):
        app = Zelkora(self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE}))
        splash = harness.poll(app.splash, 20, "the splash")
        # Its effect waits 20 ticks; every effect then resizes or shapes the window.
        splash.click(SPLASH_SIZE[0] // 2, SPLASH_SIZE[1] - 5)
        looks = set()
        deadline = time.monotonic() + CLOSES_WITHIN_S
        while app.splash() is not None and time.monotonic() < deadline:
            try:
                g = splash.geometry()
                looks.add(((g.width, g.height), splash.shape()))
            except harness.HarnessError:
                break
            time.sleep(0.02)
        self.assertIsNone(app.splash(), "the splash stayed after the click")
        self.assertLessEqual(looks, {(SPLASH_SIZE, None)}, "the splash ran its effect instead of closing on the click")


if __name__ == "__main__":
    harness.main()
