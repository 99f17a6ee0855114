"""Zelkora's windows as the end-to-end tests drive them: tray icon, menus, overlay,
result window, main window and message boxes.

How each is found and worked under Wine on a bare Xvfb:

- Every top-level window of the program is named "Zelkora" (its caption); popup
  menus and the combo box's drop-down list are nameless. A window that appears
  after an action is told from the others by its X id: `Program.wait_new_window`
  with the ids that were on the screen before.
- Menus are worked with the keyboard: a popup opens with its corner under the
  pointer, so no item is highlighted, and the menu takes the keys while it is
  open. Down picks the first item, Up the last, Right opens a submenu.
- Message boxes take keys only once they are active: a click on the box's margin
  activates it without pressing a button; then Return answers OK and the
  mnemonics y and n answer Yes and No.
- The icon sits in Wine's own "Wine System Tray" window, which is on the screen
  only while it holds an icon; clicks on it reach the program as tray events.
"""

from __future__ import annotations

import os
import time
import unittest
from pathlib import Path

import harness
from harness import Geometry, HarnessError, Program, Window

TRAY_WINDOW_NAME = "Wine System Tray"
TITLE = "Zelkora"
# Lets a menu or list that has just been mapped start tracking input.
SETTLE_S = 0.2
# The splash comes up within this long of the tray icon, or has already been.
SPLASH_APPEARS_S = 3
# Long enough to tell a window that stays from one that only flashes up.
BOX_SETTLE_S = 0.3

# The result window's layout in twips: Combo1 at left 15 with width 2640 in a
# window 3060 wide, so its drop-down arrow ends at 2655/3060 of the width.
RESULT_WIDTH_TWIPS = 3060
RESULT_HEIGHT_TWIPS = 330
COMBO_RIGHT_TWIPS = 15 + 2640

# The entries of a distance measurement, in the order the result window lists them.
DISTANCE_ENTRIES = ("Twip", "mm", "Inch", "Point", "Pixel", "選択しない")

# The overlay's menu in display order, the separator left out, and its submenus.
OVERLAY_MENU = ("距離を計測", "2点間の角度を計測", "ラインを入れる", "ライン決定", "円、円弧の中心を求める",
                "ポイントを記憶する", "記憶したポイントへ移動", "ポイント・ラインを消す", "記憶ポイントをリセット",
                "ルーラーを表示", "ルーペを表示\tZ", "エッジに吸着\tS", "計測値を表示\tL", "ドラッグで計測",
                "間隔を計測\tG", "画面を取り込み直す\tF5", "表示する画面", "計測を残す\tP", "残した計測を消す",
                "画像で保存...\tCtrl+S", "画像をコピー\tCtrl+C", "ポップアップを閉じる", "スケールを閉じる",
                "計測履歴...")
OVERLAY_SUBMENUS = {
    "距離を計測": ("2点間の距離を計測", "X座標距離を計測", "Y座標距離を計測", "2点を対角とする矩形を計測",
              "実寸から補正値を求める..."),
    "ラインを入れる": tuple(f"ライン{n}" for n in range(1, 11)),
    "円、円弧の中心を求める": ("3点をクリックする", "円、円弧の中心と半径を求める"),
    "ポイントを記憶する": ("1点目を記憶", "2点目を記憶"),
    "記憶したポイントへ移動": ("1点目へ移動", "2点目へ移動"),
}
# The submenu of the screens the overlay covers, right after the retake, and the
# Options.ini values its items stand for.
SCREENS_MENU = "表示する画面"
SCREENS_ITEMS = {"メイン画面のみ": "primary", "ポインターのある画面": "pointer", "すべての画面": "all"}

# Palette entries as the screen shows them (red, green, blue).
COLOURS = {"black": (0, 0, 0), "white": (255, 255, 255), "red": (255, 0, 0), "green": (0, 192, 0),
           "magenta": (255, 0, 255)}

# An AppData.dat that gives the first run's settings without the calibration
# guide message (its last field, hoseiGuideDone, is 1).
SETTINGS_GUIDE_DONE = "0,80,0,0,0,1,0,1.00,0,0,0,0,0,1\r\n"


def settings_line(*fields: object) -> str:
    """An AppData.dat line: the fields joined by commas and ended by CR LF."""
    return ",".join(str(f) for f in fields) + "\r\n"


class Tray:
    """The program's icon in the Wine System Tray window."""

    def __init__(self, screen: harness.XScreen):
        self.screen = screen

    def window(self) -> Window | None:
        found = self.screen.windows(name=TRAY_WINDOW_NAME, visible_only=True)
        return found[0] if found else None

    def is_shown(self) -> bool:
        return self.window() is not None

    def wait_shown(self, timeout: float = harness.DEFAULT_TIMEOUT) -> Window:
        return harness.poll(self.window, timeout, "the tray icon (the Wine System Tray window)")

    def icon_point(self) -> tuple[int, int]:
        """The centre of the first icon: the tray lays its icons out as squares of its height."""
        g = self.wait_shown().geometry()
        return g.x + g.height // 2, g.y + g.height // 2

    def right_click(self) -> None:
        x, y = self.icon_point()
        self.screen.click(x, y, button=3)

    def left_click(self) -> None:
        x, y = self.icon_point()
        self.screen.click(x, y, button=1)


class Zelkora:
    """A running zelkora.exe and what it shows."""

    def __init__(self, program: Program):
        self.program = program
        self.screen = program.screen
        self.tray = Tray(self.screen)

    # --- message boxes ---

    def wait_message_box(self, before: set[int] | None = None, what: str = "a message box",
                         timeout: float = harness.DEFAULT_TIMEOUT) -> Window:
        """A box that appears after `before` was taken (default: any window now on the screen)."""
        return self.program.wait_new_window(before or set(), name=TITLE, settle=BOX_SETTLE_S, timeout=timeout,
                                            what=what)

    def answer(self, box: Window, key: str) -> None:
        """Activates the box with a click on its margin, presses key and waits until the box has gone."""
        box.click(3, 3)
        self.screen.key(key)
        try:
            box.wait_gone(10)
        except HarnessError:
            raise HarnessError(f"the message box stayed after the key {key!r}: it has no such answer, or the key "
                               f"did not reach it") from None

    def dismiss_guide(self) -> None:
        """Answers OK to the calibration guide message of a first start."""
        self.answer(self.wait_message_box(what="the calibration guide message"), "Return")

    # --- tray and its menu ---

    def wait_in_tray(self) -> Window:
        """The tray icon, once the start-up has ended: the splash has closed itself too.

        The icon comes before the splash, so the splash may not be up yet: wait for it
        first, then for its end. It stays more than a second, so a poll sees it; when it
        has come and gone before the icon showed, the first wait just runs out.
        """
        # The first start in a fresh prefix copy also starts Wine's desktop, and with
        # it the tray, which on a loaded machine takes longer than a window does.
        icon = self.tray.wait_shown(3 * harness.DEFAULT_TIMEOUT)
        try:
            harness.poll(self.splash, SPLASH_APPEARS_S, "the splash")
        except HarnessError:
            return icon
        self.wait_splash_gone()
        return icon

    def splash(self) -> Window | None:
        """The splash: the program's only nameless window while no menu is open."""
        found = self.screen.windows(self.program.pid, name="", visible_only=True)
        return found[0] if found else None

    def wait_splash_gone(self, timeout: float = harness.DEFAULT_TIMEOUT) -> None:
        harness.poll(lambda: self.splash() is None, timeout, "the splash to close")

    def _popup(self, before: set[int], what: str) -> Window:
        menu = self.program.wait_new_window(before, name="", what=what)
        time.sleep(SETTLE_S)
        return menu

    def tray_menu(self, *keys: str) -> None:
        """Opens the tray menu with a right click on the icon and presses keys in it."""
        before = self.program.shown_ids()
        self.tray.right_click()
        self._popup(before, "the tray menu")
        self.screen.key(*keys)

    def open_overlay(self) -> "Overlay":
        """"スケールを起動", the tray menu's first item."""
        before = self.program.shown_ids()
        self.tray_menu("Down", "Return")
        return Overlay(self, self.program.wait_new_window(before, name=TITLE, what="the overlay"))

    def ask_to_quit(self) -> Window:
        """"終了", the tray menu's last item; returns the question box."""
        before = self.program.shown_ids()
        self.tray_menu("Up", "Return")
        return self.wait_message_box(before, "the quit question")

    def post_hot_key(self) -> None:
        """The overlay's hot key as a key press gives it (helpers/hot_key_poster.cpp posts it)."""
        poster = os.environ.get("ZK_HOT_KEY_POSTER")
        if not poster or not Path(poster).exists():
            raise HarnessError("ZK_HOT_KEY_POSTER names no hot key poster program")
        helper = Program(self.program.prefix, self.screen).start([poster])
        if helper.wait_exit(20) != 0:
            raise HarnessError("no window named Zelkora took the hot key")

    def restore_main_window(self) -> "MainWindow":
        """A left click on the icon brings the main window back."""
        before = self.program.shown_ids()
        self.tray.left_click()
        return MainWindow(self, self.program.wait_new_window(before, name=TITLE, what="the main window"))


class MainWindow:
    """frmMain shown in the normal state; its controls are worked by their Alt mnemonics."""

    def __init__(self, app: Zelkora, window: Window):
        self.app = app
        self.window = window

    def press(self, mnemonic: str) -> None:
        # A click on the window's margin, left of every frame, makes it take the keys.
        self.window.click(2, 2)
        self.app.screen.key(f"alt+{mnemonic}")

    def ask_to_quit(self) -> Window:
        """"終了(&N)"; returns the question box."""
        before = self.app.program.shown_ids()
        self.press("n")
        return self.app.wait_message_box(before, "the quit question")


class Overlay:
    """frmScale, the full-screen measuring surface."""

    # Where the popup menu is opened: clear of the markers the tests place and of
    # the result window in the middle of the screen.
    MENU_POINT = (800, 300)

    def __init__(self, app: Zelkora, window: Window):
        self.app = app
        self.window = window
        self.screen = app.screen
        # An X root pixel on the overlay (a test on several monitors moves it).
        self.menu_point = self.MENU_POINT

    def place(self, *points: tuple[int, int]) -> None:
        """Left clicks at screen pixels: each places the next marker."""
        for x, y in points:
            self.screen.click(x, y)

    def menu(self, *keys: str) -> Window:
        """Opens the overlay's menu with a right click, presses keys in it; returns the menu."""
        before = self.app.program.shown_ids()
        self.screen.click(*self.menu_point, button=3)
        menu = self.app._popup(before, "the overlay's menu")
        if keys:
            self.screen.key(*keys)
        return menu

    def command(self, item: str, subitem: str | None = None) -> None:
        """Chooses an item of the overlay's menu (or of one of its submenus) by its caption.

        The keys count every item, disabled ones included: only separators are
        skipped. A submenu opens with its first item highlighted.
        """
        before = self.app.program.shown_ids()
        down = ["Down"] * (OVERLAY_MENU.index(item) + 1)
        if subitem is None:
            menu = self.menu(*down, "Return")
        else:
            menu = self.menu(*down, "Right")
            sub = self.app._popup(before | {menu.xid}, f"the submenu of {item}")
            self.screen.key(*(["Down"] * OVERLAY_SUBMENUS[item].index(subitem)), "Return")
            sub.wait_gone(10)
        menu.wait_gone(10)

    def choose_screens(self, item: str) -> None:
        """An item of "表示する画面", the submenu right after the retake."""
        before = self.app.program.shown_ids()
        menu = self.menu(*(["Down"] * (OVERLAY_MENU.index(SCREENS_MENU) + 1)), "Right")
        sub = self.app._popup(before | {menu.xid}, f"the submenu {SCREENS_MENU}")
        self.screen.key(*(["Down"] * list(SCREENS_ITEMS).index(item)), "Return")
        sub.wait_gone(10)
        menu.wait_gone(10)

    def measure(self, item: str, subitem: str | None = None) -> "ResultWindow":
        """A measuring command of the menu; returns the result window it opens."""
        before = self.app.program.shown_ids()
        self.command(item, subitem)
        return ResultWindow(self.app, self.app.program.wait_new_window(before, name=TITLE,
                                                                       what="the result window"))

    def measure_distance(self) -> "ResultWindow":
        """"距離を計測" ▸ "2点間の距離を計測"; returns the result window."""
        return self.measure("距離を計測", "2点間の距離を計測")

    def wait_pixel(self, point: tuple[int, int], colour: tuple[int, int, int], what: str,
                   timeout: float = 10) -> None:
        """Waits until the screen shows colour at point (the overlay repaints after the event)."""
        last: list[tuple[int, int, int] | None] = [None]

        def probe() -> bool:
            last[0] = self.screen.pixel(*point)
            return last[0] == colour

        try:
            harness.poll(probe, timeout, f"{what}: {colour} at {point}")
        except HarnessError as e:
            raise HarnessError(f"{e}; the screen shows {last[0]}") from None

    def close(self) -> None:
        """"スケールを閉じる", the item above the menu's last; waits until the overlay has gone."""
        self.menu("Up", "Up", "Return")
        self.window.wait_gone(10)


class ResultWindow:
    """frmMessage: the result list (a combo box) and its close mark."""

    def __init__(self, app: Zelkora, window: Window):
        self.app = app
        self.window = window
        self.screen = app.screen

    def geometry(self) -> Geometry:
        return self.window.geometry()

    def _arrow_point(self) -> tuple[int, int]:
        g = self.geometry()
        right = g.x + round(g.width * COMBO_RIGHT_TWIPS / RESULT_WIDTH_TWIPS)
        # The arrow is about as wide as the combo box is high; aim well inside it.
        return right - max(3, g.height // 4), g.y + g.height // 2

    def open_list(self) -> Window:
        before = self.app.program.shown_ids()
        self.screen.click(*self._arrow_point())
        return self.app._popup(before, "the result list to drop down")

    def choose(self, index: int, count: int) -> None:
        """Drops the list down and clicks entry `index` of `count`."""
        listing = self.open_list()
        g = listing.geometry()
        self.screen.click(g.x + g.width // 3, g.y + round((index + 0.5) * g.height / count))
        listing.wait_gone(10)

    def choose_distance_entry(self, label: str) -> None:
        """Chooses the entry of a single distance measurement by its unit ("mm", "Pixel", "選択しない")."""
        self.choose(DISTANCE_ENTRIES.index(label), len(DISTANCE_ENTRIES))

    def key(self, *keys: str) -> None:
        """Keys to the combo box, which keeps the focus after a choice from its list."""
        self.screen.key(*keys)


def assert_result_window_centred(test: unittest.TestCase, result: ResultWindow, twips_per_pixel: float,
                                 screen: Geometry | None = None) -> None:
    """The result window is 3060 x 330 twips at the screen's factor and centred on the screen.

    screen: the monitor's X root rectangle where there are several; the whole X screen by default.
    """
    g = result.geometry()
    screen = screen or result.screen.geometry()
    test.assertEqual((g.width, g.height),
                     (round(RESULT_WIDTH_TWIPS / twips_per_pixel), round(RESULT_HEIGHT_TWIPS / twips_per_pixel)),
                     f"the result window is not 3060 x 330 twips at {twips_per_pixel} twips per pixel: {g}")
    # Half a pixel either way: the centre in twips need not fall on a pixel.
    test.assertLessEqual(abs((g.x + g.width / 2) - (screen.x + screen.width / 2)), 1,
                         f"not centred across {screen}: {g}")
    test.assertLessEqual(abs((g.y + g.height / 2) - (screen.y + screen.height / 2)), 1,
                         f"not centred down {screen}: {g}")
