"""The loupe's pixels as the screen shows them, over the known pattern of
placement_screen: the picture magnified about the pointer's pixel, its grid and
outline, a marker on its own pixel, the caption strip, and the wheel's zoom."""

import harness
from placement_screen import (LOUPE_TITLE, MOSAIC_CENTRE, PIXEL_SETTINGS, SELECTION, LoupeView, PlacementCase,
                              cell_faults, hex_colour, pattern_colour)
from zelkora_ui import Zelkora

# The loupe on from the start, at its first zoom.
LOUPE_ON = "LoupeShown=1\r\n"


class LoupeCase(PlacementCase):
    def open_with_loupe(self) -> tuple[Zelkora, LoupeView]:
        self.show_pattern()
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS, "Options.ini": LOUPE_ON}))
        app.wait_in_tray()
        self.overlay = app.open_overlay()
        return app, LoupeView(self, app.program.wait_window(name=LOUPE_TITLE))


class MagnifiedView(LoupeCase):
    def test_shows_the_pixels_about_the_pointer_the_markers_on_theirs_and_the_pointers_place_and_colour(self):
        app, loupe = self.open_with_loupe()
        self.screen.move_pointer(*MOSAIC_CENTRE)

        def at_mosaic_centre(image):
            return cell_faults(image, 8, MOSAIC_CENTRE, pattern_colour) + \
                loupe.caption_faults(image, "802, 452", "#808040")
        loupe.wait_showing(at_mosaic_centre, "the mosaic's centre magnified 8 times")

        # The first marker, alone, shows as selected: bars 20 pixels either side of its pixel.
        marker = MOSAIC_CENTRE
        self.overlay.place(marker)

        def with_marker(x: int, y: int):
            if (y == marker[1] and abs(x - marker[0]) <= 20) or (x == marker[0] and abs(y - marker[1]) <= 20):
                return SELECTION
            return pattern_colour(x, y)

        # One pixel right of and below the marker: its bars run through the cells
        # left of and above the centre, between cells of the mosaic.
        pointer = (marker[0] + 1, marker[1] + 1)
        self.screen.move_pointer(*pointer)

        def beside_marker(image):
            return cell_faults(image, 8, pointer, with_marker) + \
                loupe.caption_faults(image, "803, 453", hex_colour(pattern_colour(*pointer)))
        loupe.wait_showing(beside_marker, "the marker's bars on their pixels in the loupe")


class Zoom(LoupeCase):
    def test_the_wheel_steps_the_zoom_about_the_pointers_pixel(self):
        app, loupe = self.open_with_loupe()
        pointer = (MOSAIC_CENTRE[0] - 1, MOSAIC_CENTRE[1] + 1)
        self.screen.move_pointer(*pointer)
        loupe.wait_showing(lambda image: cell_faults(image, 8, pointer, pattern_colour), "the mosaic at 8x")

        # Button 4 turns the wheel away from the user: larger.
        self.screen.xdotool("click", "4")
        loupe.wait_showing(lambda image: cell_faults(image, 16, pointer, pattern_colour),
                           "the mosaic at 16x after a wheel turn up")
        self.screen.xdotool("click", "--repeat", "2", "--delay", "100", "5")
        loupe.wait_showing(lambda image: cell_faults(image, 4, pointer, pattern_colour),
                           "the mosaic at 4x after two wheel turns down")


if __name__ == "__main__":
    harness.main()
