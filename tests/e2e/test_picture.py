"""The picture of the measurements handed on: "画像で保存..." through the save
dialog into a PNG file, and "画像をコピー" onto the clipboard as image/png, over
the known pattern of placement_screen. The PNG is read here with zlib alone:
every pixel that no marker, kept shape or label covers is the pattern's, the
markers' bars and the kept shapes' lines lie on the pixels they were measured
on, each label's plates lie beside their shape and clear of the others, and
the picture spans all of it and its margin of 40 pixels."""

from __future__ import annotations

import struct
import subprocess
import time
import zlib
from pathlib import Path

import harness
from placement_screen import (MOSAIC_LEFT, MOSAIC_SIZE, MOSAIC_TOP, PIXEL_SETTINGS, SELECTION, PlacementCase,
                              hex_colour, pattern_colour, save_png)
from zelkora_ui import Zelkora, settings_line

SAVE_TITLE = "画像で保存"
MARGIN = 40
# Both on the pattern's white field, clear of its black shapes, so that the
# box and its margin lie on the pattern window: marker 0, then marker 1
# (selected), in the gap between the black lines.
MARKERS = ((700, 270), (1180, 520))
BAR = 20  # a marker's bars reach 20 pixels (300 twips) each way at 96 dpi


def read_png(data: bytes) -> list[list[tuple[int, int, int]]]:
    """The pixels of an 8-bit RGB or RGBA PNG, rows top first, alpha dropped."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise harness.HarnessError("not a PNG file")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        elif kind == b"IEND":
            break
        at += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise harness.HarnessError(f"a PNG this test does not read: {header}")
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def on_marker(x: int, y: int, marker: tuple[int, int]) -> bool:
    mx, my = marker
    return (y == my and abs(x - mx) <= BAR) or (x == mx and abs(y - my) <= BAR)


def expected_area() -> tuple[int, int, int, int]:
    """The markers' box (a pixel beyond each bar's end, as their bounds are taken, right and bottom
    excluded) and the margin."""
    left = min(x for x, _ in MARKERS) - BAR - 1 - MARGIN
    top = min(y for _, y in MARKERS) - BAR - 1 - MARGIN
    right = max(x for x, _ in MARKERS) + BAR + 1 + MARGIN
    bottom = max(y for _, y in MARKERS) + BAR + 1 + MARGIN
    return left, top, right, bottom


# The unit Pixel and red points: kept shapes and their number plates take the points' colour.
KEPT_SETTINGS = settings_line(4, 80, 3, 0, 0, 1, 0, "1.00", 0, 0, 0, 0, 0, 1)
RED = (255, 0, 0)
TEXT_PLATE = (0x20, 0x20, 0x20)
# A label's plates begin 7 pixels (its gap and one) from the pixel they are beside.
BESIDE = 10
TICK = 4  # half a tick's length at 96 dpi
# Kept in this order, on the white field and round the mosaic, clear of the result window in the
# middle of the screen: a level distance, a slanting one at 45 degrees (whose pixels are exact),
# and a box over the green block's top edge.
LEVEL = ((420, 280), (700, 280))
SLANT = ((460, 420), (560, 520))
BOX = ((880, 300), (1180, 420))

Point = tuple[int, int]
Rect = tuple[int, int, int, int]  # left, top, right, bottom; right and bottom excluded


def stroke(a: Point, b: Point) -> list[Point]:
    """The pixels of a 1-pixel stroke from a to b, both ends drawn: level, upright or at 45 degrees."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    steps = max(abs(dx), abs(dy))
    if dx and dy and abs(dx) != abs(dy):
        raise harness.HarnessError(f"no exact pixels for the stroke {a} {b}")
    sx, sy = (dx > 0) - (dx < 0), (dy > 0) - (dy < 0)
    return [(a[0] + k * sx, a[1] + k * sy) for k in range(steps + 1)]


def kept_strokes() -> dict[str, list[tuple[Point, Point]]]:
    """Each kept shape's strokes: a distance is its line with a tick across each end, a box its edges."""
    (l0, l1), (s0, s1), (b0, b1) = LEVEL, SLANT, BOX
    # A tick across a line at 45 degrees: TICK pixels along the other diagonal, 3 steps each way.
    across = round(TICK / 2 ** 0.5)
    return {
        "the level distance": [(l0, l1)] + [((x, y - TICK), (x, y + TICK)) for x, y in LEVEL],
        "the slanting distance": [(s0, s1)] + [((x + across, y - across), (x - across, y + across))
                                               for x, y in SLANT],
        "the box": [(b0, (b1[0], b0[1])), ((b1[0], b0[1]), b1), (b1, (b0[0], b1[1])), ((b0[0], b1[1]), b0)],
    }


def marker_bars(x: int, y: int) -> list[tuple[Point, Point]]:
    return [((x - BAR, y), (x + BAR, y)), ((x, y - BAR), (x, y + BAR))]


def stroke_box(a: Point, b: Point) -> Rect:
    """A stroke's bounds as the picture's area takes them: a pixel beyond its left and top ends."""
    return min(a[0], b[0]) - 1, min(a[1], b[1]) - 1, max(a[0], b[0]) + 1, max(a[1], b[1]) + 1


def union(rects: list[Rect]) -> Rect:
    return (min(r[0] for r in rects), min(r[1] for r in rects), max(r[2] for r in rects),
            max(r[3] for r in rects))


def distance(rect: Rect, pixels: list[Point]) -> int:
    """The fewest steps (a diagonal one counting one) from a pixel of rect to one of pixels."""
    left, top, right, bottom = rect
    return min(max(left - x, x - (right - 1), 0, top - y, y - (bottom - 1)) for x, y in pixels)


def find_origin(image) -> Point | None:
    """The screen pixel of the image's top-left corner, told by the mosaic, whose every pixel is unique."""
    corner = pattern_colour(MOSAIC_LEFT, MOSAIC_TOP)
    for j, row in enumerate(image[:len(image) - MOSAIC_SIZE + 1]):
        for i, pixel in enumerate(row[:len(row) - MOSAIC_SIZE + 1]):
            if pixel == corner and all(image[j + v][i + u] == pattern_colour(MOSAIC_LEFT + u, MOSAIC_TOP + v)
                                       for u in range(MOSAIC_SIZE) for v in range(MOSAIC_SIZE)):
                return MOSAIC_LEFT - i, MOSAIC_TOP - j
    return None


def is_filled_frame(image, rect: Rect, colour) -> bool:
    """Whether rect lies inside the image and its outermost rows and columns are all of colour."""
    left, top, right, bottom = rect
    if left < 0 or top < 0 or right > len(image[0]) or bottom > len(image) or right <= left or bottom <= top:
        return False
    return (all(image[top][x] == colour and image[bottom - 1][x] == colour for x in range(left, right)) and
            all(image[y][left] == colour and image[y][right - 1] == colour for y in range(top, bottom)))


def find_labels(image, number_colour) -> list[Rect] | str:
    """Each label as the rectangle of its number's plate and its text's plate beside it, in image pixels;
    or what is wrong with one.

    A text's plate is the box of a connected run of the plate colour whose outermost pixels all have it
    (the text sits inset); runs inside another's box are the plate showing inside a glyph. The number's
    plate reaches left from it, as high, in number_colour."""
    height, width = len(image), len(image[0])
    seen = [[False] * width for _ in range(height)]
    boxes = []
    for j in range(height):
        for i in range(width):
            if seen[j][i] or image[j][i] != TEXT_PLATE:
                continue
            seen[j][i] = True
            todo, box = [(i, j)], [i, j, i + 1, j + 1]
            while todo:
                x, y = todo.pop()
                box = [min(box[0], x), min(box[1], y), max(box[2], x + 1), max(box[3], y + 1)]
                for u, v in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if 0 <= u < width and 0 <= v < height and not seen[v][u] and image[v][u] == TEXT_PLATE:
                        seen[v][u] = True
                        todo.append((u, v))
            boxes.append(tuple(box))
    def within(b, o) -> bool:
        return o != b and o[0] <= b[0] and o[1] <= b[1] and b[2] <= o[2] and b[3] <= o[3]

    plates = [b for b in boxes if not any(within(b, o) for o in boxes)]
    labels = []
    for left, top, right, bottom in plates:
        if not is_filled_frame(image, (left, top, right, bottom), TEXT_PLATE):
            return f"the plate colour at {(left, top, right, bottom)} is no whole plate"
        start = left
        while start > 0 and image[top][start - 1] == number_colour:
            start -= 1
        number = (start, top, left, bottom)
        if start == left or not is_filled_frame(image, number, number_colour):
            return f"the text plate at {(left, top, right, bottom)} has no number plate on its left"
        if all(image[y][x] == number_colour for y in range(top, bottom) for x in range(start, left)):
            return f"the number plate at {number} shows no number"
        labels.append((start, top, right, bottom))
    return labels


class PictureOfTheMeasurements(PlacementCase):
    def assert_picture(self, image, what: str) -> None:
        left, top, right, bottom = expected_area()
        self.assertEqual((len(image[0]), len(image)), (right - left, bottom - top), f"{what}: its size")
        marker_colours = [image[my - top][mx - left] for mx, my in MARKERS]
        self.assertEqual(marker_colours[1], SELECTION, f"{what}: the selected marker")
        self.assertNotEqual(marker_colours[0], pattern_colour(*MARKERS[0]), f"{what}: marker 0 is drawn")
        faults = []
        for j, row in enumerate(image):
            for i, pixel in enumerate(row):
                x, y = left + i, top + j
                expected = pattern_colour(x, y)
                for marker, colour in zip(MARKERS, marker_colours):
                    if on_marker(x, y, marker):
                        expected = colour
                if pixel != expected and len(faults) < 10:
                    faults.append(f"({x}, {y}) is {hex_colour(pixel)}, not {hex_colour(expected)}")
        if faults:
            saved = save_png(image, harness.work_root() / f"{self.id()}-{what}.png")
            self.fail(f"{what}: " + "; ".join(faults) + f" (as read: {saved})")

    def assert_kept_picture(self, image, what: str) -> None:
        """The picture of the kept shapes, the box's markers and the labels over the pattern."""
        def as_read() -> Path:
            return save_png(image, harness.work_root() / f"{self.id()}-{what}.png")

        origin = find_origin(image)
        if origin is None:
            self.fail(f"{what}: the mosaic is not in it whole (as read: {as_read()})")
        ox, oy = origin
        found = find_labels(image, RED)
        if isinstance(found, str):
            self.fail(f"{what}: {found} (as read: {as_read()})")
        labels = [(l + ox, t + oy, r + ox, b + oy) for l, t, r, b in found]
        strokes = kept_strokes()
        shapes = {name: [p for a, b in parts for p in stroke(a, b)] for name, parts in strokes.items()}

        # Each label beside its own shape, nearer to it than to any other, and no two overlapping.
        self.assertEqual(len(labels), len(shapes), f"{what}: a label for each kept shape: {labels}")
        nearest = {}
        for label in labels:
            near = min(shapes, key=lambda name: distance(label, shapes[name]))
            self.assertNotIn(near, nearest, f"{what}: two labels beside {near}: {nearest.get(near)}, {label}")
            self.assertLessEqual(distance(label, shapes[near]), BESIDE,
                                 f"{what}: the label {label} beside {near}")
            nearest[near] = label
        for k, a in enumerate(labels):
            for b in labels[k + 1:]:
                self.assertFalse(a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3],
                                 f"{what}: the labels {a} and {b} overlap")

        # The box's corners keep the markers, in the points' colour: a measurement leaves neither selected.
        drawn = ([part for parts in strokes.values() for part in parts] +
                 [bar for x, y in BOX for bar in marker_bars(x, y)])
        content = union([stroke_box(a, b) for a, b in drawn] + labels)
        screen = self.screen.geometry()
        area = (max(content[0] - MARGIN, screen.x), max(content[1] - MARGIN, screen.y),
                min(content[2] + MARGIN, screen.x + screen.width),
                min(content[3] + MARGIN, screen.y + screen.height))
        self.assertEqual((ox, oy, ox + len(image[0]), oy + len(image)), area,
                         f"{what}: its area is the box of the shapes, markers and labels and the margin")

        expected = {p: RED for a, b in drawn for p in stroke(a, b)}
        faults = []
        for j, row in enumerate(image):
            for i, pixel in enumerate(row):
                x, y = ox + i, oy + j
                if any(l <= x < r and t <= y < b for l, t, r, b in labels):
                    continue
                colour = expected.get((x, y)) or pattern_colour(x, y)
                if pixel != colour and len(faults) < 10:
                    faults.append(f"({x}, {y}) is {hex_colour(pixel)}, not {hex_colour(colour)}")
        if faults:
            self.fail(f"{what}: " + "; ".join(faults) + f" (labels at {labels}; as read: {as_read()})")

    def copy_image(self, overlay) -> list[list[tuple[int, int, int]]]:
        """"画像をコピー", and the image/png the clipboard then offers, read."""
        overlay.command("画像をコピー\tCtrl+C")

        def copied() -> bytes | None:
            done = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "image/png"],
                                  env=self.screen.env(), capture_output=True, timeout=20)
            return done.stdout if done.returncode == 0 and done.stdout[:4] == b"\x89PNG" else None

        return read_png(harness.poll(copied, 20, "an image/png on the clipboard"))

    def save_through_dialog(self, app: Zelkora, target: Path, overlay=None) -> None:
        """Ctrl+S over the overlay, or its menu item when an overlay is given: after a measurement the
        result window has the keys, and it passes on P alone."""
        before = app.program.shown_ids()
        if overlay is None:
            self.key_at((900, 250), "ctrl+s")
        else:
            overlay.command("画像で保存...\tCtrl+S")
        dialog = app.program.wait_new_window(before, name=SAVE_TITLE, what="the save dialog")
        time.sleep(1)
        g = dialog.geometry()
        # The focus follows the pointer: onto the dialog, whose name field has it.
        self.screen.move_pointer(g.x + g.width // 2, g.y + 10)
        time.sleep(0.3)
        self.screen.key("ctrl+a")
        self.screen.type_text("Z:" + str(target).replace("/", "\\"))
        self.screen.key("Return")
        dialog.wait_gone(20)

    def test_the_saved_file_and_the_copied_image_are_the_pattern_with_the_markers_on_their_pixels(self):
        self.show_pattern()
        app = Zelkora(self.start_zelkora({"AppData.dat": PIXEL_SETTINGS}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        overlay.place(*MARKERS)
        overlay.wait_pixel(MARKERS[1], SELECTION, "marker 1 drawn")

        target = app.program.folder / "picture.png"
        self.save_through_dialog(app, target)
        harness.poll(lambda: target.exists() and target.stat().st_size > 0, 20, "the picture file")
        saved = read_png(target.read_bytes())
        self.assert_picture(saved, "the saved file")
        self.assertEqual(sorted(p.name for p in app.program.folder.glob("picture*")), ["picture.png"],
                         "no temporary file is left beside it")

        self.assertEqual(self.copy_image(overlay), saved, "the copied image is the saved picture")

    def test_kept_distances_and_a_box_are_drawn_on_their_pixels_with_their_labels_beside_them(self):
        self.show_pattern()
        app = Zelkora(self.start_zelkora({"AppData.dat": KEPT_SETTINGS}))
        app.wait_in_tray()
        overlay = app.open_overlay()
        for points, command, on_shape in ((LEVEL, "2点間の距離を計測", (560, 280)),
                                          (SLANT, "2点間の距離を計測", (510, 470)),
                                          (BOX, "2点を対角とする矩形を計測", (1030, 420))):
            before = self.screen.clipboard()
            overlay.place(*points)
            overlay.measure("距離を計測", command)
            self.screen.wait_clipboard(lambda text: text != before and text.endswith("[Pixel]"), 10)
            self.key_at((1250, 250), "p")
            overlay.wait_pixel(on_shape, RED, "the shape kept with P")

        target = app.program.folder / "kept.png"
        self.save_through_dialog(app, target, overlay)
        harness.poll(lambda: target.exists() and target.stat().st_size > 0, 20, "the picture file")
        saved = read_png(target.read_bytes())
        self.assert_kept_picture(saved, "the saved file")
        self.assertEqual(self.copy_image(overlay), saved, "the copied image is the saved picture")


if __name__ == "__main__":
    harness.main()
