"""A known picture beneath the overlay and the loupe read from the screen, for the
end-to-end tests of precise placement.

Under Wine a picture of the screen sees Wine's windows only, so the picture is the
pattern window of helpers/pattern_window.cpp: white from (300, 200) to
(1300, 600), a black rectangle from x 400 to 599 and y 300 to 399, a block of
#12AB3F from (1000, 300) to (1100, 400), a mosaic of 5 x 5 pixels at
(800, 450) whose every pixel has a colour of its own, and black one-pixel lines,
upright at x 1120 and 1240 (y 440 to 590) and level at y 470 and 560 (x 1100 to
1280), around a gap of 119 x 89 white pixels. Told to, it changes: the
rectangle then reaches to x 649 and the block turns #C0306A.

The loupe is read from X (no compositor: X holds each window's own pixels). At
96 dpi it is 168 x 188 pixels: the view, 168 pixels square, and under it a strip
of 20 pixels with the pointer's pixel ("X, Y") on its left half and its colour
("#RRGGBB") on its right half. A label keeps no window of its own, so its text is
read by comparing its pixels with the same text drawn in the program's font by
helpers/text_image.cpp.
"""

from __future__ import annotations

import os
import struct
import time
import zlib
from pathlib import Path
from typing import Callable

import harness
from zelkora_ui import settings_line

Colour = tuple[int, int, int]
Image = list[list[Colour]]

# The unit Pixel (index 4), black markers one pixel wide, no calibration guide.
PIXEL_SETTINGS = settings_line(4, 80, 0, 0, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)
# Three pixels outside the rectangle's left and right edges, on its middle row.
OUTSIDE_LEFT, OUTSIDE_RIGHT = (397, 350), (602, 350)
LOUPE_TITLE = "Zelkora ルーペ"
# Wine caches the pointer's position for about 100 ms.
POINTER_SETTLE_S = 0.3

WHITE, BLACK = (255, 255, 255), (0, 0, 0)
# The selected marker (the first one placed, alone), whatever the point colour.
SELECTION = (255, 0, 255)
BLOCK, CHANGED_BLOCK = (0x12, 0xAB, 0x3F), (0xC0, 0x30, 0x6A)
MOSAIC_LEFT, MOSAIC_TOP, MOSAIC_SIZE = 800, 450, 5
MOSAIC_CENTRE = (802, 452)
GAP_COLUMNS, GAP_ROWS = (1120, 1240), (470, 560)


def pattern_colour(x: int, y: int, changed: bool = False) -> Colour:
    """The pattern's colour at a screen pixel inside its white field."""
    i, j = x - MOSAIC_LEFT, y - MOSAIC_TOP
    if 0 <= i < MOSAIC_SIZE and 0 <= j < MOSAIC_SIZE:
        return 0x20 + 0x30 * i, 0x20 + 0x30 * j, 0x40
    if 400 <= x < (650 if changed else 600) and 300 <= y < 400:
        return BLACK
    if 1000 <= x < 1100 and 300 <= y < 400:
        return CHANGED_BLOCK if changed else BLOCK
    if (x in GAP_COLUMNS and 440 <= y <= 590) or (y in GAP_ROWS and 1100 <= x <= 1280):
        return BLACK
    return WHITE


def with_marker(colour_at: Callable[[int, int], Colour], marker: tuple[int, int],
                colour: Colour = SELECTION) -> Callable[[int, int], Colour]:
    """colour_at with a marker one pixel wide on top: its bars reach 20 pixels either side of its pixel."""
    mx, my = marker

    def shown(x: int, y: int) -> Colour:
        if (y == my and abs(x - mx) <= 20) or (x == mx and abs(y - my) <= 20):
            return colour
        return colour_at(x, y)
    return shown


def hex_colour(colour: Colour) -> str:
    return "#%02X%02X%02X" % colour


def pattern_window_command() -> list[str]:
    """The command that shows the pattern window (ZK_PATTERN_WINDOW names its exe)."""
    helper = os.environ.get("ZK_PATTERN_WINDOW")
    if not helper or not Path(helper).exists():
        raise harness.HarnessError("ZK_PATTERN_WINDOW names no pattern window program")
    return [helper]


def wait_pattern_painted(pattern: harness.Program) -> harness.Program:
    """The started pattern window, once it is on the screen and has painted."""
    pattern.wait_window(name="Zelkora pattern")
    harness.poll(lambda: pattern.screen.pixel(500, 350) == BLACK, 10, "the pattern painted")
    return pattern


class PlacementCase(harness.ZelkoraTestCase):
    def show_pattern(self) -> harness.Program:
        return wait_pattern_painted(self.start_program(pattern_window_command()))

    def change_pattern(self, pattern: harness.Program) -> None:
        """Changes the pattern beneath whatever covers it; returns once it has painted the change."""
        (pattern.folder / "next").write_bytes(b"")
        harness.poll(lambda: (pattern.folder / "next-painted").exists(), 20, "the pattern to paint its change")

    def x_distance(self, overlay) -> None:
        overlay.measure("距離を計測", "X座標距離を計測")

    def alt_click(self, x: int, y: int) -> None:
        self.click_holding("alt", x, y)

    def click_holding(self, key: str, x: int, y: int) -> None:
        """A left click at (x, y) with a modifier key held down meanwhile."""
        self.screen.move_pointer(x, y)
        time.sleep(POINTER_SETTLE_S)
        self.screen.xdotool("keydown", key)
        try:
            self.screen.xdotool("click", "1")
        finally:
            self.screen.xdotool("keyup", key)

    def key_at(self, point: tuple[int, int], key: str) -> None:
        self.screen.move_pointer(*point)
        time.sleep(POINTER_SETTLE_S)
        self.screen.key(key)


# --- the loupe as the screen shows it --------------------------------------------

VIEW_SIZE, STRIP_HEIGHT = 168, 20
STRIP_COLOUR = (0x20, 0x20, 0x20)
GRID_COLOUR = (0xC0, 0xC0, 0xC0)
# From this zoom up one-pixel grid lines part the cells.
GRID_FROM_ZOOM = 8


def ink_bounds(image: Image, back: Colour) -> tuple[int, int, int, int] | None:
    """Left, top, right and bottom (exclusive) of every pixel not of colour back; None for none."""
    rows = [y for y, row in enumerate(image) if any(p != back for p in row)]
    columns = [x for x in range(len(image[0]) if image else 0) if any(row[x] != back for row in image)]
    if not rows:
        return None
    return columns[0], rows[0], columns[-1] + 1, rows[-1] + 1


def ink(image: Image, back: Colour) -> Image:
    """The smallest part of image that holds every pixel not of colour back."""
    found = ink_bounds(image, back)
    if found is None:
        return []
    left, top, right, bottom = found
    return [row[left:right] for row in image[top:bottom]]


def save_png(image: Image, path: Path) -> Path:
    """Writes image as an 8-bit RGB PNG, to look at after a failure."""
    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in image)
    header = struct.pack(">IIBBBBB", len(image[0]), len(image), 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) +
                     chunk(b"IEND", b""))
    return path


class TextImages:
    """Texts drawn in the program's font, to be told apart on the screen."""

    def __init__(self, case: harness.ZelkoraTestCase):
        self.case = case
        self._drawn: dict[tuple[str, Colour, Colour], Image] = {}

    def drawn(self, text: str, back: Colour, fore: Colour) -> Image:
        key = (text, back, fore)
        if key not in self._drawn:
            helper = os.environ.get("ZK_TEXT_IMAGE")
            if not helper or not Path(helper).exists():
                raise harness.HarnessError("ZK_TEXT_IMAGE names no text drawing program")
            env = self.case.prefix.env(self.case.screen)
            done = harness.run_tool([harness.wine_command(), helper, text, "%02X%02X%02X" % back,
                                     "%02X%02X%02X" % fore], env=env, timeout=60)
            lines = done.stdout.split("\n")
            width, height = (int(v) for v in lines[0].split())
            image = [[(int(v, 16) >> 16, (int(v, 16) >> 8) & 0xFF, int(v, 16) & 0xFF) for v in line.split()]
                     for line in lines[1:height + 1]]
            if len(image) != height or any(len(row) != width for row in image):
                raise harness.HarnessError(f"the text drawing of {text!r} came out cut: {done.stdout[:200]!r}")
            self._drawn[key] = ink(image, back)
            if not self._drawn[key]:
                raise harness.HarnessError(f"the text drawing of {text!r} shows nothing")
        return self._drawn[key]


class LoupeView:
    """The loupe window of a running program, read from the screen."""

    def __init__(self, case: harness.ZelkoraTestCase, window: harness.Window):
        self.case = case
        self.window = window
        self.texts = TextImages(case)

    def image(self) -> Image:
        g = self.window.geometry()
        if (g.width, g.height) != (VIEW_SIZE, VIEW_SIZE + STRIP_HEIGHT):
            raise harness.HarnessError(f"the loupe is not 168 x 188 pixels: {g}")
        return self.case.screen.pixels(g.x, g.y, g.width, g.height)

    def caption_faults(self, image: Image, place: str, colour: str) -> list[str]:
        """What the strip under the view shows other than place on its left and colour on its right."""
        strip = image[VIEW_SIZE:]
        half = VIEW_SIZE // 2
        faults = []
        for text, part in ((place, [row[:half] for row in strip]), (colour, [row[half:] for row in strip])):
            shown = ink(part, STRIP_COLOUR)
            if shown != self.texts.drawn(text, STRIP_COLOUR, WHITE):
                faults.append(f"the strip does not read {text!r}")
        return faults

    def wait_showing(self, faults: Callable[[Image], list[str]], what: str, timeout: float = 20) -> Image:
        """Reads the loupe until faults finds nothing wrong with it: it follows the pointer in its own time."""
        last: list[list[str]] = [[]]
        seen: list[Image] = [[]]

        def probe() -> Image | None:
            seen[0] = self.image()
            last[0] = faults(seen[0])
            return seen[0] if not last[0] else None

        try:
            return harness.poll(probe, timeout, what, interval=0.2)
        except harness.HarnessError as e:
            shown = "; ".join(last[0][:12])
            more = f" and {len(last[0]) - 12} more" if len(last[0]) > 12 else ""
            saved = save_png(seen[0], harness.work_root() / f"{self.case.id()}-loupe.png")
            raise harness.HarnessError(f"{e}; {shown}{more} (the loupe as seen: {saved})") from None


def cell_faults(image: Image, zoom: int, pointer: tuple[int, int], colour_at: Callable[[int, int], Colour],
                reach: int = 3) -> list[str]:
    """How the view differs from the picture magnified zoom times with the pointer's pixel in the centre cell.

    At 96 dpi a cell is zoom pixels square and the centre cell starts at (168 - zoom) / 2
    on each axis. Checked for the cells up to reach from the centre: each cell's middle,
    its first and last pixel on a row and a column clear of the centre's outline; from
    8x up a grid line on each cell's first row and column and nothing more; the centre
    cell outlined in black or white, whichever differs more from its colour.
    """
    cell = zoom
    start = (VIEW_SIZE - cell) // 2
    grid = zoom >= GRID_FROM_ZOOM
    px, py = pointer
    faults = []

    def expect(x: int, y: int, colour: Colour, what: str) -> None:
        if image[y][x] != colour:
            faults.append(f"view ({x}, {y}) {what} shows {hex_colour(image[y][x])}, not {hex_colour(colour)}")

    def first(k: int) -> int:
        return start + k * cell

    def middle(k: int) -> int:
        return first(k) + cell // 2

    offsets = range(-reach, reach + 1)
    for dy in offsets:
        for dx in offsets:
            expect(middle(dx), middle(dy), colour_at(px + dx, py + dy), f"(cell {dx}, {dy})")
    # Along the row of cells just under the centre and the column just right of it.
    for k in offsets:
        along_row = colour_at(px + k, py + 1)
        expect(first(k) + (1 if grid else 0), middle(1), along_row, f"(cell {k}, 1, first column)")
        expect(first(k + 1) - 1, middle(1), along_row, f"(cell {k}, 1, last column)")
        along_column = colour_at(px + 1, py + k)
        expect(middle(1), first(k) + (1 if grid else 0), along_column, f"(cell 1, {k}, first row)")
        expect(middle(1), first(k + 1) - 1, along_column, f"(cell 1, {k}, last row)")
        if grid:
            expect(first(k), middle(1), GRID_COLOUR, f"(grid left of cell {k}, 1)")
            expect(middle(1), first(k), GRID_COLOUR, f"(grid above cell 1, {k})")

    centre = colour_at(px, py)
    to_black, to_white = (max(abs(a - b) for a, b in zip(c, centre)) for c in (BLACK, WHITE))
    if to_black != to_white:
        outline = BLACK if to_black > to_white else WHITE
        near, far = (start, start + cell) if grid else (start - 1, start + cell)
        for x, y, side in ((near, middle(0), "left"), (far, middle(0), "right"), (middle(0), near, "top"),
                           (middle(0), far, "bottom")):
            expect(x, y, outline, f"(the centre cell's outline, {side})")
    return faults
