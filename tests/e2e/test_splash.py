"""The splash at start-up: centred, top-most, its size at 96 dpi, and gone
within a few seconds by itself.

That a click closes it before its effect begins is a rule of the first 20
ticks (0.6 s), shorter than the harness takes to find the window and click
it on a busy machine; the unit tests (app_splash_test.cpp) hold it."""

import time

import harness
from zelkora_ui import SETTINGS_GUIDE_DONE, Zelkora

# 6285 x 1800 twips at 15 twips a pixel, centred on the 1920 x 1080 screen
# of 28800 x 16200 twips: left 11257.5 twips, kept at pixel 751; top 7200
# twips, pixel 480.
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
        samples = []
        # Sampled until it closes. Whichever effect was drawn, it shrinks one
        # axis at most, towards the top-left corner, and masks keep the size:
        # at any moment the window stands at its place with one axis whole.
        deadline = time.monotonic() + CLOSES_WITHIN_S
        while app.splash() is not None and time.monotonic() < deadline:
            try:
                samples.append(splash.geometry())
            except harness.HarnessError:
                break
            time.sleep(0.05)
        self.assertTrue(samples, "the splash was gone before it could be measured")
        width, height = SPLASH_SIZE
        for g in samples:
            self.assertEqual((g.x, g.y), SPLASH_PLACE)
            one_axis_whole = (g.width == width and g.height <= height) or (g.height == height and g.width <= width)
            self.assertTrue(one_axis_whole, f"{g.width} x {g.height} is neither {width} x {height} nor a step of an effect")
        self.assertIsNone(app.splash(), f"the splash was still there after {CLOSES_WITHIN_S} s")


if __name__ == "__main__":
    harness.main()
