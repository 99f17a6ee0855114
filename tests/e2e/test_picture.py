"""The picture of the measurements handed on: "画像で保存..." through the save
dialog into a PNG file, and "画像をコピー" onto the clipboard as image/png, over
the known pattern of placement_screen. The PNG is read here with zlib alone:
every pixel that no marker covers is the pattern's, the markers' bars lie on
the pixels they were placed on, and the picture spans their box and its
margin of 40 pixels."""

from __future__ import annotations

import struct
import subprocess
import time
import zlib
from pathlib import Path

import harness
from placement_screen import PIXEL_SETTINGS, SELECTION, PlacementCase, hex_colour, pattern_colour, save_png
from zelkora_ui import Zelkora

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

    def save_through_dialog(self, app: Zelkora, target: Path) -> None:
        before = app.program.shown_ids()
        self.key_at((900, 250), "ctrl+s")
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

        overlay.command("画像をコピー\tCtrl+C")

        def copied() -> bytes | None:
            done = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "image/png"],
                                  env=self.screen.env(), capture_output=True, timeout=20)
            return done.stdout if done.returncode == 0 and done.stdout[:4] == b"\x89PNG" else None

        pasted = read_png(harness.poll(copied, 20, "an image/png on the clipboard"))
        self.assertEqual(pasted, saved, "the copied image is the saved picture")


if __name__ == "__main__":
    harness.main()
