"""The loupe's pixels as the screen shows them, over the known pattern of
placement_screen: the picture magnified about the pointer's pixel, its grid and
outline, a marker on its own pixel, the caption strip, and the wheel's zoom."""

import harness
from placement_screen import (LOUPE_TITLE, MOSAIC_CENTRE, PIXEL_SETTINGS, LoupeView, PlacementCase, cell_faults,
                              pattern_colour, with_marker)
from zelkora_ui import Overlay, Zelkora

# The loupe on from the start, at its first zoom.
LOUPE_ON = "LoupeShown=1\r\n"


class LoupeCase(PlacementCase):
    def open_with_loupe(self) -> tuple[Overlay, LoupeView]:
        self.show_pattern()
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS, "Options.ini": LOUPE_ON}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        return overlay, LoupeView(self, app.program.wait_window(name=LOUPE_TITLE))


class MagnifiedView(LoupeCase):
    def test_shows_the_pixels_about_the_pointer_the_markers_on_theirs_and_the_pointers_place_and_colour(self):
        overlay, loupe = self.open_with_loupe()
        self.screen.move_pointer(*MOSAIC_CENTRE)

        def at_mosaic_centre(image):
            return cell_faults(image, 8, MOSAIC_CENTRE, pattern_colour) + \
                loupe.caption_faults(image, "802, 452", "#808040")
        loupe.wait_showing(at_mosaic_centre, "the mosaic's centre magnified 8 times")

        # The first marker, alone, shows as selected.
        overlay.place(MOSAIC_CENTRE)
        marked = with_marker(pattern_colour, MOSAIC_CENTRE)
        # One pixel right of and below the marker: its bars run through the cells
        # left of and above the centre, between cells of the mosaic.
        pointer = (803, 453)
        self.screen.move_pointer(*pointer)

        def beside_marker(image):
            return cell_faults(image, 8, pointer, marked) + \
                loupe.caption_faults(image, "803, 453", "#B0B040")
        loupe.wait_showing(beside_marker, "the marker's bars on their pixels in the loupe")


class Zoom(LoupeCase):
    def test_the_wheel_steps_the_zoom_about_the_pointers_pixel(self):
        overlay, loupe = self.open_with_loupe()
        overlay.place((700, 700))  # far from the mosaic: the overlay has the input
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
