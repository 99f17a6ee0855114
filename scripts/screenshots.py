"""Takes the README's pictures of zelkora.exe under Wine: first the picture the
program saves itself with "画像で保存...", three kept measurements (a distance,
a gap and a W x H) over a real window, Wine's own settings window; then the
main window, the overlay with a distance measurement, the result window, the history window,
the known-length dialog and the options window; then, over the known pattern of
the end-to-end tests,
the loupe at a marker and a click beside an edge with snapping off and on.
Standard library only; it drives the program with the end-to-end tests' harness.

  python3 scripts/screenshots.py --exe build/windows/src/zelkora.exe --prefix build/wine-prefix \\
      --pattern-window build/windows/tests/e2e/zelkora_pattern_window.exe

scripts/screenshots.sh builds both, prepares the prefix and runs this on a
private virtual screen. The pictures go to docs/images/ (or --out).

With no compositor X holds the overlay's own pixels, not the screen beneath it
seen through them: the pictures over the pattern blend the overlay over the
pattern at the overlay's alpha, as Windows shows it, and keep the loupe, which
is opaque, as it is.
"""

from __future__ import annotations

import argparse
import os
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

import harness  # noqa: E402
from harness import Geometry, Program, WinePrefix, Window, XScreen  # noqa: E402
from placement_screen import (LOUPE_TITLE, Image, pattern_window_command, save_png,  # noqa: E402
                              wait_pattern_painted)
from zelkora_ui import Overlay, Zelkora, settings_line  # noqa: E402

# mm preselected, red points, green ruler, a white overlay, points 2 wide, the
# calibration guide already done.
SETTINGS = settings_line(1, 80, 3, 4, 1, 2, 0, "1.00", 0, 0, 0, 0, 0, 1)
POINTS = ((660, 420), (1180, 700))
KNOWN_LENGTH = "130"
# Let a window finish painting before it is taken.
PAINT_S = 0.8
MARGIN = 12

# On the pattern: a marker on the top-left corner pixel of the green block, the
# pointer inside the block; then a click 5 pixels left of the black rectangle's
# left edge (x 400), within the snap radius.
BLOCK_CORNER = (1000, 300)
IN_BLOCK = (1004, 304)
BESIDE_EDGE = (395, 350)
LOUPE_OPTIONS = "LoupeShown=1\r\n"
# The loupe's corner from the pointer, away from the screen's edges.
LOUPE_OFFSET = 24
# A marker's bars reach 20 pixels from its pixel.
MARKER_REACH = 20


def save(path: Path, image: Image) -> None:
    save_png(image, path)
    print(f"wrote {path.relative_to(ROOT) if path.is_relative_to(ROOT) else path}")


def grab(screen: XScreen, area: Geometry) -> Image:
    return screen.pixels(area.x, area.y, area.width, area.height)


def around(*areas: Geometry, margin: int = MARGIN) -> Geometry:
    """The smallest rectangle holding every area, widened by margin on each side."""
    left, top = min(a.x for a in areas) - margin, min(a.y for a in areas) - margin
    right = max(a.x + a.width for a in areas) + margin
    bottom = max(a.y + a.height for a in areas) + margin
    return Geometry(left, top, right - left, bottom - top)


def marker_area(point: tuple[int, int]) -> Geometry:
    x, y = point
    return Geometry(x - MARKER_REACH, y - MARKER_REACH, 2 * MARKER_REACH + 1, 2 * MARKER_REACH + 1)


def inside(g: Geometry, x: int, y: int) -> bool:
    return g.x <= x < g.x + g.width and g.y <= y < g.y + g.height


class SeenThrough:
    """The screen as Windows shows it over what lay beneath the overlay before it opened."""

    def __init__(self, screen: XScreen, beneath: Geometry):
        self.screen = screen
        self.beneath_area = beneath
        self.beneath = grab(screen, beneath)

    def take(self, area: Geometry, overlay: Window, opaque: Geometry) -> Image:
        b = self.beneath_area
        if not (inside(b, area.x, area.y) and inside(b, area.x + area.width - 1, area.y + area.height - 1)):
            raise harness.HarnessError(f"{area} reaches past what was taken beneath the overlay, {b}")
        alpha = overlay.alpha()
        if alpha is None:
            raise harness.HarnessError("the overlay is not translucent")
        shown = grab(self.screen, area)
        image = []
        for dy, row in enumerate(shown):
            y = area.y + dy
            under = self.beneath[y - b.y]
            out = []
            for dx, colour in enumerate(row):
                x = area.x + dx
                if inside(opaque, x, y):
                    out.append(colour)
                else:
                    low = under[x - b.x]
                    out.append(tuple((alpha * c + (255 - alpha) * u + 127) // 255 for c, u in zip(colour, low)))
            image.append(out)
        return image


def wait_loupe_beside(loupe: Window, pointer: tuple[int, int]) -> Geometry:
    want = (pointer[0] + LOUPE_OFFSET, pointer[1] + LOUPE_OFFSET)

    def probe() -> Geometry | None:
        g = loupe.geometry()
        return g if (g.x, g.y) == want else None
    g = harness.poll(probe, 10, f"the loupe at {want}")
    time.sleep(PAINT_S)
    return g


def wait_new_clipboard(screen: XScreen, last: str, suffix: str) -> str:
    return screen.wait_clipboard(lambda t: t.endswith(suffix) and t != last, 10)


def take_window(program: Program, open_window, name: str, picture: str, out: Path) -> None:
    """A window opened by open_window, taken with the pointer out of the way and closed by Esc."""
    screen = program.screen
    before = program.shown_ids()
    open_window()
    window = program.wait_new_window(before, name=name, what=f"the window {name}")
    screen.move_pointer(screen.geometry().width - 1, screen.geometry().height - 1)
    time.sleep(PAINT_S)
    save(out / picture, grab(screen, window.geometry()))
    # A click on the margin gives it the keys.
    window.click(4, window.geometry().height - 4)
    screen.key("Escape")
    window.wait_gone(10)


def take_windows(screen: XScreen, prefix: WinePrefix, out: Path) -> None:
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
        save(out / "overlay-distance.png", grab(screen, screen.geometry()))
        listing = result.open_list().geometry()
        time.sleep(PAINT_S)
        save(out / "result-window.png", grab(screen, around(result.geometry(), listing)))
        screen.key("Escape")

        # More results for the history: both axes and the angle.
        last = screen.wait_clipboard(lambda t: t.endswith(" [mm]"), 10)
        for item in ("X座標距離を計測", "Y座標距離を計測"):
            overlay.command("距離を計測", item)
            last = wait_new_clipboard(screen, last, " [mm]")
        overlay.command("2点間の角度を計測")
        wait_new_clipboard(screen, last, " [度]")

        take_known_length_dialog(program, overlay, out)

        take_window(program, lambda: overlay.command("計測履歴..."), "計測履歴", "history-window.png", out)
        overlay.close()
        # "オプション...", the tray menu's item above the separator before "終了".
        take_window(program, lambda: app.tray_menu("Up", "Up", "Return"), "Zelkora オプション",
                    "options-window.png", out)

        main = app.restore_main_window()
        screen.move_pointer(screen.geometry().width - 1, screen.geometry().height - 1)
        time.sleep(3 * PAINT_S)
        save(out / "main-window.png", grab(screen, main.window.geometry()))
    finally:
        program.kill()


def take_known_length_dialog(program: Program, overlay: Overlay, out: Path) -> None:
    """The dialog for markers 0 and 1 with a real length typed in, then cancelled."""
    before = program.shown_ids()
    overlay.command("距離を計測", "実寸から補正値を求める...")
    dialog = program.wait_new_window(before, name="実寸から補正値を求める", what="the known-length dialog")
    # A click on its margin activates it, which puts the focus in the entry.
    dialog.click(4, dialog.geometry().height - 4)
    overlay.screen.type_text(KNOWN_LENGTH)
    time.sleep(PAINT_S)
    save(out / "known-length-dialog.png", grab(overlay.screen, dialog.geometry()))
    overlay.screen.key("Escape")
    dialog.wait_gone(10)


def take_aids(screen: XScreen, prefix: WinePrefix, pattern_window: list[str], out: Path) -> None:
    pattern = wait_pattern_painted(Program(prefix, screen).start(pattern_window))
    seen = SeenThrough(screen, pattern.wait_window(name="Zelkora pattern").geometry())
    program = Program(prefix, screen, harness.zelkora_exe(),
                      {"AppData.dat": SETTINGS, "Options.ini": LOUPE_OPTIONS})
    program.start()
    try:
        app = Zelkora(program)
        app.wait_in_tray()
        overlay = app.open_overlay()
        loupe = program.wait_window(name=LOUPE_TITLE)

        overlay.place(BLOCK_CORNER)
        screen.move_pointer(*IN_BLOCK)
        g = wait_loupe_beside(loupe, IN_BLOCK)
        save(out / "overlay-loupe.png", seen.take(around(marker_area(BLOCK_CORNER), g), overlay.window, g))

        def click_beside_edge(name: str) -> None:
            overlay.command("ポイント・ラインを消す")
            overlay.place(BESIDE_EDGE)
            g = wait_loupe_beside(loupe, BESIDE_EDGE)
            save(out / name, seen.take(around(marker_area(BESIDE_EDGE), g), overlay.window, g))

        click_beside_edge("overlay-snap-off.png")
        screen.key("s")  # the pointer is on the overlay, which takes the key
        click_beside_edge("overlay-snap-on.png")
    finally:
        program.kill()


# The README's first picture: Wine's settings window, a window that is not the
# program's own (those step aside for the overlay's picture of the screen).
# Where its controls lie from its corner, at 96 dpi.
CONFIG_TITLE = "Wine 設定"
PICTURE_NAME = "measurements.png"
PICTURE_SETTINGS = settings_line(4, 80, 3, 4, 1, 2, 0, "1.00", 0, 0, 0, 0, 0, 1)  # Pixel, red points
LIST_ACROSS = ((33, 228), (377, 228))  # the application list's borders
BUTTONS_GAP = (244, 445)  # between OK and キャンセル
ADD_BUTTON = ((33, 330), (200, 352))  # "アプリケーションを追加" from corner to corner


def keep_last_result(screen: XScreen, at: tuple[int, int]) -> None:
    """P over the overlay, which takes the keys under the pointer."""
    screen.move_pointer(*at)
    time.sleep(0.3)
    screen.key("p")
    time.sleep(PAINT_S)


def save_picture_through_dialog(program: Program, overlay: Overlay, target: Path) -> None:
    """Ctrl+S on the overlay, then the full path typed into the save dialog's name field."""
    screen = overlay.screen
    before = program.shown_ids()
    screen.move_pointer(*overlay.menu_point)
    time.sleep(0.3)
    screen.key("ctrl+s")
    dialog = program.wait_new_window(before, name="画像で保存", what="the save dialog")
    time.sleep(1)
    g = dialog.geometry()
    screen.move_pointer(g.x + g.width // 2, g.y + 10)
    time.sleep(0.3)
    screen.key("ctrl+a")
    screen.type_text("Z:" + str(target.resolve()).replace("/", "\\"))
    screen.key("Return")
    dialog.wait_gone(20)
    harness.poll(lambda: target.exists() and target.stat().st_size > 0, 20, "the saved picture")


def take_measurements_picture(screen: XScreen, prefix: WinePrefix, out: Path) -> None:
    config = Program(prefix, screen).start(["winecfg.exe"])
    program = None
    try:
        window = harness.poll(lambda: (screen.windows(None, name=CONFIG_TITLE) or [None])[0], 30,
                              "Wine's settings window")
        time.sleep(2 * PAINT_S)
        g = window.geometry()

        def on(p: tuple[int, int]) -> tuple[int, int]:
            return g.x + p[0], g.y + p[1]

        program = Program(prefix, screen, harness.zelkora_exe(), {"AppData.dat": PICTURE_SETTINGS})
        program.start()
        app = Zelkora(program)
        app.wait_in_tray()
        overlay = app.open_overlay()
        # Clear of the controls measured and of the result window.
        aside = overlay.menu_point = on((300, 120))

        overlay.place(*(on(p) for p in LIST_ACROSS))
        overlay.measure_distance()
        keep_last_result(screen, aside)

        overlay.place(*(on(p) for p in ADD_BUTTON))
        overlay.measure("距離を計測", "2点を対角とする矩形を計測")
        keep_last_result(screen, aside)
        # The gap trace measures the row's span from OK to キャンセル with a click.
        overlay.command("間隔を計測\tG")
        last = screen.clipboard()
        screen.click(*on(BUTTONS_GAP))
        screen.wait_clipboard(lambda text: text != last and text.endswith(" [Pixel]"), 10)
        keep_last_result(screen, aside)
        overlay.command("間隔を計測\tG")

        # The kept measurements alone: the markers go.
        overlay.command("ポイント・ラインを消す")

        target = out / PICTURE_NAME
        if target.exists():
            target.unlink()
        save_picture_through_dialog(program, overlay, target)
        print(f"wrote {target.relative_to(ROOT) if target.is_relative_to(ROOT) else target}")
    finally:
        if program:
            program.kill()
        config.kill()


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", help="zelkora.exe (default: $ZK_EXE)")
    parser.add_argument("--prefix", help="a prepared Wine prefix (default: $ZK_WINE_PREFIX)")
    parser.add_argument("--pattern-window", help="zelkora_pattern_window.exe (default: $ZK_PATTERN_WINDOW)")
    parser.add_argument("--out", default=str(ROOT / "docs" / "images"))
    args = parser.parse_args()
    for value, variable in ((args.exe, "ZK_EXE"), (args.prefix, "ZK_WINE_PREFIX"),
                            (args.pattern_window, "ZK_PATTERN_WINDOW")):
        if value:
            os.environ[variable] = str(Path(value).resolve())
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    # Before any picture: a missing pattern window would fail only the last ones.
    pattern_window = pattern_window_command()
    screen = XScreen.current()
    prefix = WinePrefix.base()
    take_measurements_picture(screen, prefix, out)
    take_windows(screen, prefix, out)
    take_aids(screen, prefix, pattern_window, out)


if __name__ == "__main__":
    main()
