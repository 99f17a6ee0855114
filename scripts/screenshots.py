"""Takes the README's pictures of zelkora.exe under Wine: the main window, the
overlay with a distance measurement, and the result window. Standard library
only; it drives the program with the end-to-end tests' harness.

  python3 scripts/screenshots.py --exe build/windows/src/zelkora.exe --prefix build/wine-prefix

scripts/screenshots.sh builds the exe, prepares the prefix and runs this on a
private virtual screen. The pictures go to docs/images/ (or --out).
"""

from __future__ import annotations

import argparse
import ctypes
import os
import struct
import sys
import time
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

import harness  # noqa: E402
from harness import Geometry, Program, WinePrefix, XScreen  # noqa: E402
from zelkora_ui import Zelkora, settings_line  # noqa: E402

# mm preselected, red points, green ruler, a white overlay, points 2 wide, the
# calibration guide already done.
SETTINGS = settings_line(1, 80, 3, 4, 1, 2, 0, "1.00", 0, 0, 0, 0, 0, 1)
POINTS = ((660, 420), (1180, 700))
# Let a window finish painting before it is taken.
PAINT_S = 0.8


def png(width: int, height: int, rgb_rows: list[bytes]) -> bytes:
    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + row for row in rgb_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def capture(screen: XScreen, area: Geometry) -> bytes:
    """The screen's pixels in area, as a PNG file (a 24-bit TrueColor screen)."""
    lib = harness._xlib()
    dpy = lib.XOpenDisplay(screen.display.encode())
    if not dpy:
        raise harness.HarnessError(f"cannot open the X display {screen.display}")
    try:
        image = lib.XGetImage(dpy, lib.XDefaultRootWindow(dpy), area.x, area.y, area.width, area.height,
                              0xFFFFFFFF, 2)
        if not image:
            raise harness.HarnessError(f"cannot read {area} of the screen")
        try:
            info = image.contents
            if info.bits_per_pixel != 32 or info.red_mask != 0xFF0000 or info.blue_mask != 0xFF:
                raise harness.HarnessError("the screen is not 24-bit TrueColor in 32-bit pixels")
            data = ctypes.string_at(info.data, info.bytes_per_line * info.height)
        finally:
            lib.XDestroyImage(image)
    finally:
        lib.XCloseDisplay(dpy)
    rows = []
    for y in range(area.height):
        line = data[y * info.bytes_per_line:y * info.bytes_per_line + 4 * area.width]
        row = bytearray(3 * area.width)
        row[0::3], row[1::3], row[2::3] = line[2::4], line[1::4], line[0::4]
        rows.append(bytes(row))
    return png(area.width, area.height, rows)


def save(path: Path, data: bytes) -> None:
    path.write_bytes(data)
    print(f"wrote {path.relative_to(ROOT) if path.is_relative_to(ROOT) else path}")


def take(out: Path) -> None:
    screen = XScreen.current()
    prefix = WinePrefix.base()
    program = Program(prefix, screen, harness.zelkora_exe(), {"AppData.dat": SETTINGS})
    program.start()
    try:
        app = Zelkora(program)
        app.wait_in_tray()

        overlay = app.open_overlay()
        overlay.place(*POINTS)
        result = overlay.measure_distance()
        screen.move_pointer(*POINTS[1])
        time.sleep(PAINT_S)
        save(out / "overlay-distance.png", capture(screen, screen.geometry()))
        g = result.geometry()
        margin = 12
        area = Geometry(g.x - margin, g.y - margin, g.width + 2 * margin, g.height + 2 * margin)
        listing = result.open_list().geometry()
        time.sleep(PAINT_S)
        area = Geometry(area.x, area.y, area.width, listing.y + listing.height + margin - area.y)
        save(out / "result-window.png", capture(screen, area))
        screen.key("Escape")
        overlay.close()

        main = app.restore_main_window()
        screen.move_pointer(screen.geometry().width - 1, screen.geometry().height - 1)
        time.sleep(3 * PAINT_S)
        save(out / "main-window.png", capture(screen, main.window.geometry()))
    finally:
        program.kill()
        prefix.kill()


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", help="zelkora.exe (default: $ZK_EXE)")
    parser.add_argument("--prefix", help="a prepared Wine prefix (default: $ZK_WINE_PREFIX)")
    parser.add_argument("--out", default=str(ROOT / "docs" / "images"))
    args = parser.parse_args()
    if args.exe:
        os.environ["ZK_EXE"] = str(Path(args.exe).resolve())
    if args.prefix:
        os.environ["ZK_WINE_PREFIX"] = str(Path(args.prefix).resolve())
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    take(out)


if __name__ == "__main__":
    main()
