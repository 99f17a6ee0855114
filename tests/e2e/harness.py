"""Drives zelkora.exe under Wine on an X screen for the end-to-end tests.

Standard library only. Configuration comes from the environment (ctest sets
it) or from the command line of a test file run by hand:

  ZK_EXE           path of zelkora.exe                       (--exe)
  ZK_WINE_PREFIX   a prepared Wine prefix; falls back to WINEPREFIX (--prefix)
  ZK_E2E_WORK      this file's own folder: its copy of the prefix, program
                   folders, logs (default: a new folder in the temp dir)
  DISPLAY          the X screen; when unset a private Xvfb is started

A test file never runs Wine in the given prefix: it works in a copy of its own
inside ZK_E2E_WORK, which goes at the end unless a test failed. ctest unsets
DISPLAY, so each file also has a screen, a pointer and a clipboard of its own,
and the files run side by side.

Facts about Wine on a bare Xvfb (no window manager, no compositor) that the
helpers rely on:

- Wine names each X window after its Win32 window text (_NET_WM_NAME, UTF-8),
  sets WM_CLASS to the exe's file name and _NET_WM_PID to the Unix pid of the
  Windows process, which is the pid of the `wine` command we start.
- An X window exists only once its Win32 window has been shown.
- A layered window's alpha shows as _NET_WM_WINDOW_OPACITY (alpha/255 scaled to
  0xFFFFFFFF). Top-most shows as _NET_WM_STATE_ABOVE only when the window was
  top-most before it was first shown: later changes are requests to a window
  manager, and there is none.
- With no window manager, key presses usually reach the window under the
  pointer: hover over a window (Window.hover) before pressing keys. A window
  that Wine has not activated yet (a message box opened from a tray menu) takes
  keys only after a click on it.
- Wine caches the pointer position for about 100 ms, so a click right after a
  move can land at the old position: `click` waits past that.
- A top-level window (a message box, the overlay) takes about 2 s to leave the
  screen after it was closed: poll for it to go.
- `xdotool mousemove --sync` to where the pointer already is waits for a motion
  that never comes: `move_pointer` skips such a move.
- The DPI is the LogPixels value under HKCU\\Control Panel\\Desktop (Wine 8
  reads it before the machine-wide Fonts key).
- Several monitors (a test class with a `layout`): Xvfb at the size of their
  union, each monitor a RandR 1.5 monitor (`xrandr --setmonitor`) before any
  Wine process connects, and the prefix's X11 driver told `UseXRandR=N`, so
  that Wine takes the monitors from Xinerama. Wine reads them when its session
  starts and makes the first monitor the server lists its primary (the server
  lists the one marked `*` first). One monitor must take the output "screen",
  or the server keeps a monitor over the whole screen beside them. Windows
  puts the primary's corner at (0, 0); X puts the union's corner there, so a
  monitor left of or above the primary has negative Windows coordinates
  (`MonitorLayout.to_x`).
"""

from __future__ import annotations

import argparse
import atexit
import ctypes
import ctypes.util
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Iterable, Mapping, TypeVar

T = TypeVar("T")

DEFAULT_TIMEOUT = 30.0
# Past Wine's pointer cache (about 100 ms).
POINTER_SETTLE_S = 0.2
SCREEN_SIZE = "1920x1080x24"
READY_STAMP = ".zelkora-ready"


class HarnessError(AssertionError):
    """A failure of the program under test or of its surroundings."""


def poll(probe: Callable[[], T], timeout: float, what: str, interval: float = 0.1) -> T:
    """Calls probe until it returns something truthy; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise HarnessError(f"timed out after {timeout:.1f} s waiting for {what}")
        time.sleep(interval)


def holds(probe: Callable[[], object], duration: float, interval: float = 0.1) -> bool:
    """True when probe stays truthy for the whole duration (checked every interval)."""
    deadline = time.monotonic() + duration
    while True:
        if not probe():
            return False
        if time.monotonic() >= deadline:
            return True
        time.sleep(interval)


def run_tool(args: list[str], env: Mapping[str, str] | None = None, timeout: float = 20.0,
             check: bool = True, input_text: str | None = None) -> subprocess.CompletedProcess:
    try:
        # Wine's own tools print in the locale's code page, not UTF-8.
        done = subprocess.run(args, env=env, input=input_text, capture_output=True, text=True,
                              errors="replace", timeout=timeout)
    except FileNotFoundError as e:
        raise HarnessError(f"{args[0]} is not installed (scripts/install-deps.sh installs it)") from e
    except subprocess.TimeoutExpired as e:
        raise HarnessError(f"{' '.join(args)} did not finish within {timeout} s") from e
    if check and done.returncode != 0:
        raise HarnessError(f"{' '.join(args)} failed with {done.returncode}: {done.stderr.strip()}")
    return done


# --- configuration -----------------------------------------------------------


def work_root() -> Path:
    if not os.environ.get("ZK_E2E_WORK"):
        # Two files run by hand must not share a prefix copy.
        os.environ["ZK_E2E_WORK"] = tempfile.mkdtemp(prefix="zelkora-e2e-")
    root = Path(os.environ["ZK_E2E_WORK"])
    root.mkdir(parents=True, exist_ok=True)
    return root


def zelkora_exe() -> Path:
    value = os.environ.get("ZK_EXE")
    if not value:
        raise HarnessError("ZK_EXE is not set: give the path of zelkora.exe (--exe or ZK_EXE)")
    exe = Path(value)
    if not exe.is_file():
        raise HarnessError(f"zelkora.exe is not built: {exe} does not exist")
    return exe


def parse_command_line(argv: list[str]) -> list[str]:
    """Takes --exe and --prefix off argv into the environment; returns the rest."""
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--exe")
    parser.add_argument("--prefix")
    known, rest = parser.parse_known_args(argv[1:])
    if known.exe:
        os.environ["ZK_EXE"] = str(Path(known.exe).resolve())
    if known.prefix:
        os.environ["ZK_WINE_PREFIX"] = str(Path(known.prefix).resolve())
    return [argv[0]] + rest


def main() -> None:
    """Entry point of a test file: `python3 test_x.py [--exe E] [--prefix P] [unittest args]`."""
    unittest.main(argv=parse_command_line(sys.argv), verbosity=2)


# --- X screen ------------------------------------------------------------------


class XScreen:
    """The X display the tests drive; starts a private Xvfb when none is given."""

    _private: "XScreen | None" = None

    _laid_out: "dict[str, XScreen]" = {}

    def __init__(self, display: str, server: subprocess.Popen | None = None):
        self.display = display
        self._server = server
        # None: one monitor, X and Windows pixels alike.
        self.layout: MonitorLayout | None = None

    @classmethod
    def current(cls) -> "XScreen":
        if os.environ.get("DISPLAY"):
            return cls(os.environ["DISPLAY"])
        if cls._private is None:
            cls._private = cls._start_xvfb()
            atexit.register(cls._private.stop)
            os.environ["DISPLAY"] = cls._private.display
        return cls._private

    @classmethod
    def with_layout(cls, layout: "MonitorLayout") -> "XScreen":
        """A private Xvfb showing layout's monitors, started at first use (whatever DISPLAY says)."""
        if layout.name not in cls._laid_out:
            screen = cls._start_xvfb(layout.xvfb_size())
            atexit.register(screen.stop)
            try:
                layout.define_monitors(screen)
            except HarnessError:
                screen.stop()
                raise
            screen.layout = layout
            cls._laid_out[layout.name] = screen
        return cls._laid_out[layout.name]

    @classmethod
    def _start_xvfb(cls, size: str = SCREEN_SIZE) -> "XScreen":
        # The screen goes with this process even when it is killed (a ctest
        # time-out), and Wine's processes on it end when it goes. Without
        # -noreset Xvfb resets whenever Wine's last client leaves.
        die_with_us = ["setpriv", "--pdeathsig", "TERM"] if shutil.which("setpriv") else []
        read_fd, write_fd = os.pipe()
        try:
            server = subprocess.Popen(
                [*die_with_us, "Xvfb", "-displayfd", str(write_fd), "-screen", "0", size, "-nolisten",
                 "tcp", "-noreset"],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except FileNotFoundError as e:
            raise HarnessError("Xvfb is not installed (scripts/install-deps.sh installs it)") from e
        finally:
            os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            server.kill()
            raise HarnessError("Xvfb did not report a display number")
        screen = cls(f":{number}", server)
        poll(lambda: run_tool(["xdpyinfo"], env=screen.env(), check=False).returncode == 0, 10,
             f"Xvfb on :{number} to answer")
        return screen

    def stop(self) -> None:
        if self._server and self._server.poll() is None:
            self._server.terminate()
            try:
                self._server.wait(5)
            except subprocess.TimeoutExpired:
                self._server.kill()

    def env(self) -> dict[str, str]:
        return {**os.environ, "DISPLAY": self.display}

    def xdotool(self, *args: str, check: bool = True) -> str:
        return run_tool(["xdotool", *args], env=self.env(), check=check).stdout

    # --- pointer and keyboard ---

    def move_pointer(self, x: int, y: int) -> None:
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", str(x), str(y))
        time.sleep(POINTER_SETTLE_S)

    def pointer(self) -> tuple[int, int]:
        out = self.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    def click(self, x: int, y: int, button: int = 1, repeat: int = 1) -> None:
        """Moves to the screen point (x, y), lets Wine see it there, then clicks."""
        self.move_pointer(x, y)
        self.xdotool("click", "--repeat", str(repeat), str(button))

    def press(self, x: int, y: int, button: int = 1) -> None:
        self.move_pointer(x, y)
        self.xdotool("mousedown", str(button))

    def release(self, x: int, y: int, button: int = 1) -> None:
        self.move_pointer(x, y)
        self.xdotool("mouseup", str(button))

    def key(self, *keys: str, delay_ms: int = 50) -> None:
        """Presses keys by X keysym name ("Left", "Return", "ctrl+c", "alt+f")."""
        self.xdotool("key", "--delay", str(delay_ms), *keys)

    def type_text(self, text: str, delay_ms: int = 30) -> None:
        self.xdotool("type", "--delay", str(delay_ms), text)

    # --- clipboard ---

    def clipboard(self) -> str | None:
        """The clipboard's text, or None when nobody offers text."""
        done = run_tool(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"], env=self.env(),
                        check=False)
        return done.stdout if done.returncode == 0 else None

    def wait_clipboard(self, expected: str | Callable[[str], bool], timeout: float = DEFAULT_TIMEOUT) -> str:
        matches = (lambda text: text == expected) if isinstance(expected, str) else expected
        last: list[str | None] = [None]

        def probe() -> str | None:
            last[0] = self.clipboard()
            return last[0] if last[0] is not None and matches(last[0]) else None

        try:
            return poll(probe, timeout, f"the clipboard to hold {expected!r}")
        except HarnessError as e:
            raise HarnessError(f"{e}; it holds {last[0]!r}") from None

    def set_clipboard(self, text: str) -> subprocess.Popen:
        """Owns the clipboard with text until another client takes it; returns the owner.

        Wine copies text that another X client offers into the Windows
        clipboard. A program writing to the clipboard while that copy runs can
        stall for 5 s in EmptyClipboard, and its text may then never reach X:
        where a test needs a known clipboard, let the program put it there.
        """
        owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"], env=self.env(),
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 text=True)
        assert owner.stdin is not None
        owner.stdin.write(text)
        owner.stdin.close()
        self.wait_clipboard(text, 5)
        return owner

    # --- windows ---

    def windows(self, pid: int | None = None, name: str | None = None, wm_class: str | None = None,
                visible_only: bool = False) -> list["Window"]:
        """Windows matching every given criterion; name and class are regular expressions."""
        args = ["search"]
        if visible_only:
            args.append("--onlyvisible")
        if pid is not None:
            args += ["--pid", str(pid)]
        else:
            # Names are matched here, not by xdotool: it cannot read every
            # encoding Wine uses for non-ASCII titles.
            args += ["--maxdepth", "1", "--name", ""]
        out = self.xdotool(*args, check=False)
        found = [Window(self, int(w)) for w in out.split()]
        if name is not None:
            found = [w for w in found if re.fullmatch(name, w.name() or "")]
        if wm_class is not None:
            found = [w for w in found if any(re.fullmatch(wm_class, c) for c in w.wm_class())]
        return found

    def wait_window(self, pid: int | None = None, name: str | None = None, wm_class: str | None = None,
                    visible_only: bool = True, timeout: float = DEFAULT_TIMEOUT) -> "Window":
        criteria = ", ".join(f"{k}={v!r}" for k, v in
                             (("pid", pid), ("name", name), ("class", wm_class)) if v is not None)

        def probe() -> Window | None:
            found = self.windows(pid, name, wm_class, visible_only)
            return found[0] if found else None

        try:
            return poll(probe, timeout, f"a {'visible ' if visible_only else ''}window with {criteria}")
        except HarnessError as e:
            names = [w.name() for w in self.windows(pid=pid)] if pid is not None else []
            hint = f"; the process has windows named {names}" if names else ""
            raise HarnessError(f"{e}{hint}") from None

    def wait_no_window(self, pid: int | None = None, name: str | None = None,
                       timeout: float = DEFAULT_TIMEOUT) -> None:
        poll(lambda: not self.windows(pid, name, visible_only=True), timeout,
             f"the window {name!r} to disappear")

    def geometry(self) -> "Geometry":
        """The whole screen: (0, 0) and its size in pixels."""
        out = run_tool(["xdpyinfo"], env=self.env()).stdout
        m = re.search(r"dimensions:\s*(\d+)x(\d+) pixels", out)
        if not m:
            raise HarnessError(f"xdpyinfo gave no screen size for {self.display}")
        return Geometry(0, 0, int(m.group(1)), int(m.group(2)))

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        """The colour (red, green, blue) of one screen pixel as X holds it.

        With no compositor this is the window's own colour, whatever its opacity.
        """
        return _root_pixels(self.display, x, y, 1, 1)[0][0]

    def pixels(self, x: int, y: int, width: int, height: int) -> list[list[tuple[int, int, int]]]:
        """The colours of a rectangle of the screen as X holds them, row by row (see `pixel`)."""
        return _root_pixels(self.display, x, y, width, height)

    def screenshot(self, path: Path) -> Path | None:
        """Saves the whole screen as PNG when ImageMagick is there; returns the path or None."""
        if not shutil.which("import"):
            return None
        done = run_tool(["import", "-window", "root", str(path)], env=self.env(), check=False, timeout=30)
        return path if done.returncode == 0 else None


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the colour masks.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def _xlib() -> ctypes.CDLL:
    name = ctypes.util.find_library("X11")
    if not name:
        raise HarnessError("libX11 is not installed (it comes with xdotool)")
    lib = ctypes.CDLL(name)
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XGetImage.restype = ctypes.POINTER(_XImage)
    lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    lib.XGetPixel.restype = ctypes.c_ulong
    lib.XGetPixel.argtypes = [ctypes.POINTER(_XImage), ctypes.c_int, ctypes.c_int]
    lib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return lib


def _channel(value: int, mask: int) -> int:
    """One colour channel scaled to 0..255."""
    if not mask:
        return 0
    shift = (mask & -mask).bit_length() - 1
    return ((value & mask) >> shift) * 255 // (mask >> shift)


def _root_pixels(display: str, x: int, y: int, width: int, height: int) -> list[list[tuple[int, int, int]]]:
    lib = _xlib()
    dpy = lib.XOpenDisplay(display.encode())
    if not dpy:
        raise HarnessError(f"cannot open the X display {display}")
    try:
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = lib.XGetImage(dpy, lib.XDefaultRootWindow(dpy), x, y, width, height, all_planes, z_pixmap)
        if not image:
            raise HarnessError(f"cannot read the pixels {width}x{height}+{x}+{y} of {display}")
        try:
            masks = image.contents
            red, green, blue = masks.red_mask, masks.green_mask, masks.blue_mask
            if masks.bits_per_pixel == 32 and masks.byte_order == 0 and (red, green, blue) == (
                    0xFF0000, 0xFF00, 0xFF):
                # The usual layout, read at once: B, G, R, pad in each 4 bytes.
                data = ctypes.string_at(masks.data, masks.bytes_per_line * height)
                return [[(data[i + 2], data[i + 1], data[i])
                         for i in range(row * masks.bytes_per_line, row * masks.bytes_per_line + 4 * width, 4)]
                        for row in range(height)]
            rows = []
            for row in range(height):
                values = (lib.XGetPixel(image, column, row) for column in range(width))
                rows.append([(_channel(v, red), _channel(v, green), _channel(v, blue)) for v in values])
            return rows
        finally:
            lib.XDestroyImage(image)
    finally:
        lib.XCloseDisplay(dpy)


@dataclass(frozen=True)
class Geometry:
    x: int
    y: int
    width: int
    height: int

    @property
    def centre(self) -> tuple[int, int]:
        return self.x + self.width // 2, self.y + self.height // 2


class Window:
    """A top-level X window of a Wine process."""

    def __init__(self, screen: XScreen, xid: int):
        self.screen = screen
        self.xid = xid

    def __repr__(self) -> str:
        return f"Window(0x{self.xid:x}, {self.name()!r})"

    def _xprop(self, *names: str) -> str:
        return run_tool(["xprop", "-id", str(self.xid), *names], env=self.screen.env(), check=False).stdout

    def prop(self, name: str) -> str | None:
        """The raw value of an X property as xprop prints it after '=' or ':', or None if unset."""
        out = self._xprop(name).strip()
        if not out or "not found" in out or "no such atom" in out:
            return None
        m = re.match(r"^[^=:]*?(?:\([^)]*\))?\s*[=:]\s?(.*)$", out, re.S)
        return m.group(1).strip() if m else None

    def name(self) -> str | None:
        value = self.prop("_NET_WM_NAME") or self.prop("WM_NAME")
        if value is None:
            return None
        return _unquote(value)

    def wm_class(self) -> list[str]:
        value = self.prop("WM_CLASS")
        return re.findall(r'"((?:[^"\\]|\\.)*)"', value) if value else []

    def pid(self) -> int | None:
        value = self.prop("_NET_WM_PID")
        return int(value) if value and value.isdigit() else None

    def geometry(self) -> Geometry:
        """Position on the screen and size in pixels of the X window.

        Wine's X window of a captioned window is its client area (the frame is
        left to a window manager); for a borderless popup it is the whole window.
        """
        out = run_tool(["xwininfo", "-id", str(self.xid)], env=self.screen.env()).stdout

        def field(label: str) -> int:
            m = re.search(rf"{label}:\s*(-?\d+)", out)
            if not m:
                raise HarnessError(f"xwininfo gave no {label} for {self!r}")
            return int(m.group(1))

        return Geometry(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                        field("Height"))

    def shape(self) -> str | None:
        """The extents of the window's shape (its window region under Wine), or None when it has none."""
        out = run_tool(["xwininfo", "-shape", "-id", str(self.xid)], env=self.screen.env(), check=False).stdout
        m = re.search(r"Window shape extents:\s*(\S+)", out)
        return m.group(1) if m else None

    def is_viewable(self) -> bool:
        """False once the window is unmapped or destroyed."""
        out = run_tool(["xwininfo", "-id", str(self.xid)], env=self.screen.env(), check=False).stdout
        return "IsViewable" in out

    def wait_gone(self, timeout: float = DEFAULT_TIMEOUT) -> None:
        """Waits until the window is no longer seen (unmapped or destroyed)."""
        poll(lambda: not self.is_viewable(), timeout, f"{self!r} to disappear")

    def net_wm_state(self) -> set[str]:
        value = self.prop("_NET_WM_STATE")
        return {atom.strip() for atom in value.split(",") if atom.strip()} if value else set()

    def is_above(self) -> bool:
        return "_NET_WM_STATE_ABOVE" in self.net_wm_state()

    def opacity_value(self) -> int | None:
        """_NET_WM_WINDOW_OPACITY as Wine wrote it (alpha * 0x01010101), or None when opaque."""
        value = self.prop("_NET_WM_WINDOW_OPACITY")
        return None if value is None else int(value.split(",")[0])

    def opacity(self) -> float | None:
        """The layered window's alpha as a fraction of 255, or None when it is opaque."""
        value = self.prop("_NET_WM_WINDOW_OPACITY")
        if value is None:
            return None
        return int(value.split(",")[0]) / 0xFFFFFFFF

    def alpha(self) -> int | None:
        """The alpha byte (0..255) that the program set, or None when it is opaque."""
        fraction = self.opacity()
        return None if fraction is None else round(fraction * 255)

    def click(self, dx: int, dy: int, button: int = 1) -> None:
        """Clicks at (dx, dy) from the window's top-left corner."""
        g = self.geometry()
        self.screen.click(g.x + dx, g.y + dy, button)

    def hover(self, dx: int = 1, dy: int = 1) -> None:
        """Puts the pointer over the window so that key presses reach it."""
        g = self.geometry()
        self.screen.move_pointer(g.x + dx, g.y + dy)


def _unquote(value: str) -> str:
    if len(value) >= 2 and value[0] == '"' and value[-1] == '"':
        value = value[1:-1]
    return re.sub(r"\\(.)", r"\1", value)


# --- Wine --------------------------------------------------------------------


def wine_command() -> str:
    wine = os.environ.get("ZK_WINE") or shutil.which("wine")
    if not wine:
        raise HarnessError("wine is not installed (scripts/install-deps.sh installs it)")
    return wine


class WinePrefix:
    """A Wine prefix and the environment Zelkora runs in."""

    def __init__(self, path: Path):
        self.path = path

    def __repr__(self) -> str:
        return f"WinePrefix({str(self.path)!r})"

    @classmethod
    def base(cls) -> "WinePrefix":
        value = os.environ.get("ZK_WINE_PREFIX") or os.environ.get("WINEPREFIX")
        if not value:
            raise HarnessError("no Wine prefix: set ZK_WINE_PREFIX (or --prefix); scripts/test.sh makes one")
        prefix = cls(Path(value))
        prefix.ensure()
        return prefix

    def env(self, screen: XScreen | None = None) -> dict[str, str]:
        env = dict(os.environ)
        env.update(WINEPREFIX=str(self.path), WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                   LANG="ja_JP.UTF-8", LC_ALL="ja_JP.UTF-8")
        if screen is not None:
            env["DISPLAY"] = screen.display
        return env

    def _locked(self):
        self.path.parent.mkdir(parents=True, exist_ok=True)
        lock = open(self.path.parent / f"{self.path.name}.lock", "w")
        fcntl.flock(lock, fcntl.LOCK_EX)
        return lock

    def ensure(self) -> None:
        """Makes the prefix once (wineboot --init) unless it is ready."""
        if (self.path / READY_STAMP).exists():
            return
        with self._locked():
            if (self.path / READY_STAMP).exists():
                return
            shutil.rmtree(self.path, ignore_errors=True)
            run_tool([wine_command(), "wineboot", "--init"], env=self.env(), timeout=300)
            self.wait_server()
            (self.path / READY_STAMP).touch()

    def copy_to(self, path: Path) -> "WinePrefix":
        """A copy of this prefix at path, replacing what is there.

        Nothing may run in this prefix meanwhile: its server writes the
        registry files at any time.
        """
        self.ensure()
        other = WinePrefix(path)
        if other.path.exists():
            # Left by a run that was cut short; its server may still be up.
            other.kill()
            shutil.rmtree(other.path)
        other.path.parent.mkdir(parents=True, exist_ok=True)
        started = time.monotonic()
        run_tool(["cp", "-a", "--", str(self.path), str(other.path)], timeout=300)
        print(f"Wine prefix copied to {other.path} in {time.monotonic() - started:.1f} s", file=sys.stderr)
        return other

    def set_dpi(self, dpi: int) -> None:
        """Gives the prefix's screen dpi logical pixels per inch."""
        self.reg_add(r"HKCU\Control Panel\Desktop", "LogPixels", "REG_DWORD", str(dpi))
        self.wait_server()

    def use_xinerama(self) -> None:
        """Makes Wine take the monitors from Xinerama (RandR 1.5 monitors) instead of RandR's outputs."""
        for name in ("UseXRandR", "UseXVidMode"):
            self.reg_add(r"HKCU\Software\Wine\X11 Driver", name, "REG_SZ", "N")
        self.wait_server()

    def reg_add(self, key: str, name: str, kind: str, data: str) -> None:
        run_tool([wine_command(), "reg", "add", key, "/v", name, "/t", kind, "/d", data, "/f"], env=self.env(),
                 timeout=120)

    def wait_server(self) -> None:
        """Waits until the prefix's wineserver has ended (it flushes the registry then)."""
        run_tool(["wineserver", "-w"], env=self.env(), check=False, timeout=120)

    def kill(self) -> None:
        """Ends every Wine process of the prefix."""
        run_tool(["wineserver", "-k"], env=self.env(), check=False, timeout=30)
        self.wait_server()


class OwnPrefixes:
    """This file's copies of the base prefix, one per DPI and monitor layout, made at first use.

    They go when the file ends, unless a test failed: then they stay for a
    look at what Wine kept (its registry, its drive C).
    """

    _made: dict[tuple[int | None, str | None], WinePrefix] = {}
    _keep = False

    @classmethod
    def at(cls, dpi: int | None, layout: "MonitorLayout | None" = None) -> WinePrefix:
        key = (dpi, None if layout is None else layout.name)
        if key not in cls._made:
            if not cls._made:
                atexit.register(cls._remove)
            name = "wine-prefix" + ("" if dpi is None else f"-dpi{dpi}") + \
                ("" if layout is None else f"-monitors-{layout.name}")
            prefix = WinePrefix.base().copy_to(work_root() / name)
            if dpi is not None:
                prefix.set_dpi(dpi)
            if layout is not None:
                prefix.use_xinerama()
            cls._made[key] = prefix
        return cls._made[key]

    @classmethod
    def keep(cls) -> None:
        cls._keep = True

    @classmethod
    def _remove(cls) -> None:
        for prefix in cls._made.values():
            prefix.kill()
            if cls._keep:
                print(f"Wine prefix kept: {prefix.path}", file=sys.stderr)
            else:
                shutil.rmtree(prefix.path, ignore_errors=True)


# --- the program -----------------------------------------------------------------


class Program:
    """zelkora.exe (or another Windows program) started under Wine in its own program folder."""

    def __init__(self, prefix: WinePrefix, screen: XScreen, exe: Path | None = None,
                 files: Mapping[str, bytes | str] | None = None, folder: Path | None = None,
                 args: Iterable[str] = (), env: Mapping[str, str] | None = None):
        """files: name -> content written into the program folder before the start.

        Text is encoded in code page 932, as Zelkora's own files are; give bytes to
        write something else. exe=None starts nothing from a file (see `command`).
        env: variables of the program's environment. ZELKORA_NOTICE_SERVER is
        empty unless given, so no test fetches from a server it did not start.
        """
        self.prefix = prefix
        self.screen = screen
        self.folder = folder or Path(tempfile.mkdtemp(prefix="zelkora-", dir=work_root()))
        self.folder.mkdir(parents=True, exist_ok=True)
        self.exe: Path | None = None
        if exe is not None:
            self.exe = self.folder / exe.name
            shutil.copy2(exe, self.exe)
        for name, content in (files or {}).items():
            data = content.encode("cp932") if isinstance(content, str) else content
            (self.folder / name).write_bytes(data)
        self.args = list(args)
        self.env = {"ZELKORA_NOTICE_SERVER": "", **(env or {})}
        self.process: subprocess.Popen | None = None
        # Beside the folder: the program may look at its own folder's contents.
        self.log_path = self.folder.with_name(self.folder.name + ".log")

    def start(self, command: list[str] | None = None) -> "Program":
        if command is None:
            if self.exe is None:
                raise HarnessError("nothing to start: no exe and no command")
            command = [str(self.exe)]
        log = open(self.log_path, "wb")
        self.process = subprocess.Popen([wine_command(), *command, *self.args], cwd=self.folder,
                                        env={**self.prefix.env(self.screen), **self.env},
                                        stdin=subprocess.DEVNULL, stdout=log,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        log.close()
        return self

    @property
    def pid(self) -> int:
        if self.process is None:
            raise HarnessError("the program was not started")
        return self.process.pid

    def running(self) -> bool:
        return self.process is not None and self.process.poll() is None

    def wait_window(self, name: str | None = None, wm_class: str | None = None, visible_only: bool = True,
                    timeout: float = DEFAULT_TIMEOUT) -> Window:
        """A window of this process; fails early when the process has ended."""
        deadline = time.monotonic() + timeout
        while True:
            found = self.screen.windows(self.pid, name, wm_class, visible_only)
            if found:
                return found[0]
            if not self.running():
                raise HarnessError(f"the program ended with {self.process.returncode} before showing a window "
                                   f"named {name!r}; its output:\n{self.output()}")
            if time.monotonic() >= deadline:
                names = [w.name() for w in self.screen.windows(self.pid)]
                raise HarnessError(f"timed out after {timeout:.1f} s waiting for a window named {name!r}; "
                                   f"the process has windows named {names}")
            time.sleep(0.1)

    def windows(self, visible_only: bool = True) -> list[Window]:
        return self.screen.windows(self.pid, visible_only=visible_only)

    def shown_ids(self) -> set[int]:
        """The X ids of the windows of this process that are on the screen now."""
        return {w.xid for w in self.windows()}

    def wait_new_window(self, before: set[int], name: str | None = None, settle: float = 0.0,
                        timeout: float = DEFAULT_TIMEOUT, what: str = "a new window") -> Window:
        """A visible window of this process whose id is not in `before`.

        name is a regular expression (Wine names menus and drop-down lists "");
        with settle, the window must still be on the screen that long after it
        was first seen, so that a window that only flashes up is not taken.
        """
        deadline = time.monotonic() + timeout
        while True:
            for window in self.screen.windows(self.pid, name, visible_only=True):
                if window.xid in before:
                    continue
                if not settle or holds(window.is_viewable, settle):
                    return window
            if not self.running():
                raise HarnessError(f"the program ended with {self.process.returncode} while waiting for {what}; "
                                   f"its output:\n{self.output()}")
            if time.monotonic() >= deadline:
                raise HarnessError(f"timed out after {timeout:.1f} s waiting for {what}; "
                                   f"the process shows {self.describe_windows()}")
            time.sleep(0.1)

    def describe_windows(self) -> str:
        """The visible windows of the process with their geometry, for failure messages."""
        parts = []
        for w in self.windows():
            try:
                g = w.geometry()
                parts.append(f"{w.name()!r} {g.width}x{g.height}+{g.x}+{g.y}")
            except HarnessError:
                parts.append(f"{w.name()!r} (gone)")
        return "[" + ", ".join(parts) + "]"

    def keeps_running(self, duration: float) -> bool:
        return holds(self.running, duration)

    def wait_exit(self, timeout: float = DEFAULT_TIMEOUT) -> int:
        if self.process is None:
            raise HarnessError("the program was not started")
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"the program did not end within {timeout:.1f} s") from None

    def file(self, name: str) -> bytes:
        path = self.folder / name
        if not path.exists():
            raise HarnessError(f"{name} is not in the program folder {self.folder}")
        return path.read_bytes()

    def text_file(self, name: str) -> str:
        return self.file(name).decode("cp932")

    def output(self) -> str:
        try:
            return self.log_path.read_text(errors="replace")
        except OSError:
            return ""

    def kill(self) -> None:
        """Ends the program and every other Wine process of its prefix."""
        if self.running():
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                pass
        self.prefix.kill()


# --- several monitors ---------------------------------------------------------------

# Millimetres per pixel at 96 dpi, for the monitors' physical sizes X is told.
MM_PER_PIXEL = 25.4 / 96


@dataclass(frozen=True)
class Monitor:
    """One monitor in Windows virtual-screen pixels (the primary's corner at 0, 0)."""

    area: Geometry
    primary: bool = False


@dataclass(frozen=True)
class MonitorLayout:
    """Monitors side by side on one X screen, as Windows programs should see them."""

    name: str
    monitors: tuple[Monitor, ...]

    @property
    def union(self) -> Geometry:
        """The virtual screen: the smallest rectangle holding every monitor, in Windows pixels."""
        left = min(m.area.x for m in self.monitors)
        top = min(m.area.y for m in self.monitors)
        right = max(m.area.x + m.area.width for m in self.monitors)
        bottom = max(m.area.y + m.area.height for m in self.monitors)
        return Geometry(left, top, right - left, bottom - top)

    @property
    def primary(self) -> Monitor:
        return next(m for m in self.monitors if m.primary)

    @property
    def second(self) -> Monitor:
        """The first monitor that is not the primary."""
        return next(m for m in self.monitors if not m.primary)

    def to_x(self, x: int, y: int) -> tuple[int, int]:
        """A Windows screen pixel as an X root pixel (for xdotool and the screen's pixels)."""
        union = self.union
        return x - union.x, y - union.y

    def area_to_x(self, area: Geometry) -> Geometry:
        x, y = self.to_x(area.x, area.y)
        return Geometry(x, y, area.width, area.height)

    def on_monitor(self, x: int, y: int) -> Monitor | None:
        for m in self.monitors:
            if m.area.x <= x < m.area.x + m.area.width and m.area.y <= y < m.area.y + m.area.height:
                return m
        return None

    def xvfb_size(self) -> str:
        union = self.union
        return f"{union.width}x{union.height}x24"

    def define_monitors(self, screen: XScreen) -> None:
        """Defines the monitors on screen's X server; checks that the server lists them so."""
        ordered = [self.primary] + [m for m in self.monitors if not m.primary]
        for i, m in enumerate(ordered):
            x, y = self.to_x(m.area.x, m.area.y)
            geometry = (f"{m.area.width}/{round(m.area.width * MM_PER_PIXEL)}x"
                    f"{m.area.height}/{round(m.area.height * MM_PER_PIXEL)}+{x}+{y}")
            # The primary takes the output, so that no monitor over the whole screen stays.
            name, output = ("*ZK0", "screen") if m.primary else (f"ZK{i}", "none")
            run_tool(["xrandr", "--setmonitor", name, geometry, output], env=screen.env())
        listed = run_tool(["xrandr", "--listmonitors"], env=screen.env()).stdout
        found = [Geometry(int(m[3]), int(m[4]), int(m[1]), int(m[2]))
                 for m in re.finditer(r"(?m)^\s*\d+: \S+ (\d+)/\d+x(\d+)/\d+([+-]-?\d+)([+-]-?\d+)", listed)]
        wanted = [self.area_to_x(m.area) for m in ordered]
        if found != wanted:
            raise HarnessError(f"the X server lists the monitors {found}, not {wanted}:\n{listed}")


# 2560 x 1440, the primary, with 1920 x 1080 on its right.
SIDE_BY_SIDE = MonitorLayout("side-by-side", (Monitor(Geometry(0, 0, 2560, 1440), primary=True),
                                              Monitor(Geometry(2560, 0, 1920, 1080))))
# The same two with the primary on the right: the other monitor has negative x.
PRIMARY_ON_THE_RIGHT = MonitorLayout("primary-right", (Monitor(Geometry(-1920, 0, 1920, 1080)),
                                                       Monitor(Geometry(0, 0, 2560, 1440), primary=True)))


@dataclass(frozen=True)
class MonitorSeen:
    """One monitor as a Windows program sees it (helpers/monitor_probe.cpp)."""

    area: Geometry
    work: Geometry
    primary: bool
    dpi: tuple[int, int]
    # EnumDisplaySettings' current mode of its device: (0, 0) for none.
    mode: tuple[int, int]


@dataclass(frozen=True)
class MonitorsSeen:
    awareness_v2: str
    virtual: Geometry
    monitors: tuple[MonitorSeen, ...]
    cursor: tuple[int, int]
    pixels: dict[tuple[int, int], tuple[int, int, int]]


def _area(left: str, top: str, right: str, bottom: str) -> Geometry:
    return Geometry(int(left), int(top), int(right) - int(left), int(bottom) - int(top))


def probe_monitors(prefix: WinePrefix, screen: XScreen,
                   points: Iterable[tuple[int, int]] = ()) -> MonitorsSeen:
    """What a Windows program under prefix on screen sees of the monitors.

    points: Windows screen pixels whose colour a picture of the screen (GetPixel
    on the screen's DC) is asked for.
    """
    helper = os.environ.get("ZK_MONITOR_PROBE")
    if not helper or not Path(helper).exists():
        raise HarnessError("ZK_MONITOR_PROBE names no monitor probe program")
    args = [str(v) for point in points for v in point]
    out = run_tool([wine_command(), helper, *args], env=prefix.env(screen), timeout=60).stdout
    awareness, virtual, cursor = "", None, None
    monitors: list[MonitorSeen] = []
    pixels: dict[tuple[int, int], tuple[int, int, int]] = {}
    for line in out.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "awareness-v2":
            awareness = " ".join(words[1:])
        elif words[0] == "virtual" and len(words) == 5:
            virtual = _area(*words[1:5])
        elif words[0] == "monitor" and len(words) == 20:
            monitors.append(MonitorSeen(_area(*words[1:5]), _area(*words[6:10]), words[11] == "1",
                                        (int(words[13]), int(words[14])), (int(words[18]), int(words[19]))))
        elif words[0] == "cursor" and len(words) == 3:
            cursor = (int(words[1]), int(words[2]))
        elif words[0] == "pixel" and len(words) == 4:
            rgb = int(words[3], 16)
            pixels[(int(words[1]), int(words[2]))] = (rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF)
        else:
            raise HarnessError(f"the monitor probe printed a line it should not: {line!r}")
    if virtual is None or cursor is None or not monitors:
        raise HarnessError(f"the monitor probe's output is cut:\n{out}")
    return MonitorsSeen(awareness, virtual, tuple(monitors), cursor, pixels)


# helpers/placed_pattern.cpp: a white field with its corner where it is told, and in
# it a black rectangle (field pixels, from the field's corner).
PLACED_FIELD = Geometry(0, 0, 400, 200)
PLACED_RECTANGLE = Geometry(100, 50, 200, 100)


def placed_pattern_command(left: int, top: int) -> list[str]:
    helper = os.environ.get("ZK_PLACED_PATTERN")
    if not helper or not Path(helper).exists():
        raise HarnessError("ZK_PLACED_PATTERN names no placed pattern program")
    return [helper, str(left), str(top)]


# --- test case -----------------------------------------------------------------


class ZelkoraTestCase(unittest.TestCase):
    """Base of the end-to-end tests: one screen, one prefix per DPI, cleanup after each test.

    Set `dpi` on a subclass to run it on a screen of that many logical pixels
    per inch (a prefix of its own); None keeps Wine's 96. Set `layout` to run
    it on a screen of several monitors (an Xvfb and a prefix of its own).
    """

    dpi: int | None = None
    layout: "MonitorLayout | None" = None

    def setUp(self) -> None:
        self.screen = XScreen.current() if self.layout is None else XScreen.with_layout(self.layout)
        self.prefix = OwnPrefixes.at(self.dpi, self.layout)
        self._owners: list[subprocess.Popen] = []
        # Runs last: nothing of Wine outlives a test.
        self.addCleanup(self.prefix.kill)
        self.addCleanup(self._stop_clipboard_owners)

    def tearDown(self) -> None:
        # Before the cleanups, while the program's windows are still up.
        self._screenshot_on_failure()

    def start_zelkora(self, files: Mapping[str, bytes | str] | None = None,
                      env: Mapping[str, str] | None = None) -> Program:
        """zelkora.exe in a fresh program folder holding `files`, with `env` (see Program)."""
        return self._started(Program(self.prefix, self.screen, zelkora_exe(), files, env=env))

    def start_second_copy(self, first: Program) -> Program:
        """The same zelkora.exe started again from the first copy's folder, as a user would."""
        if first.exe is None:
            raise HarnessError("the first program has no exe of its own")
        second = Program(self.prefix, self.screen, folder=first.folder)
        second.log_path = first.folder.with_name(first.folder.name + "-second.log")
        return self._started(second, [str(first.exe)])

    def start_again(self, first: Program) -> Program:
        """zelkora.exe started again from the folder of a copy that has ended, as after a restart."""
        if first.exe is None:
            raise HarnessError("the first program has no exe of its own")
        again = Program(self.prefix, self.screen, folder=first.folder)
        again.log_path = first.folder.with_name(first.folder.name + "-again.log")
        return self._started(again, [str(first.exe)])

    def start_program(self, command: list[str]) -> Program:
        """Any Windows program under the same prefix (for checks of the harness itself)."""
        return self._started(Program(self.prefix, self.screen), command)

    def show_placed_pattern(self, left: int, top: int) -> Program:
        """The placed pattern with its corner on the Windows screen pixel (left, top), once X shows it."""
        pattern = self.start_program(placed_pattern_command(left, top))
        to_x = self.screen.layout.to_x if self.screen.layout else (lambda x, y: (x, y))
        inside = to_x(left + PLACED_RECTANGLE.x + PLACED_RECTANGLE.width // 2,
                      top + PLACED_RECTANGLE.y + PLACED_RECTANGLE.height // 2)
        field = to_x(left + PLACED_RECTANGLE.x // 2, top + PLACED_RECTANGLE.y // 2)
        poll(lambda: self.screen.pixel(*inside) == (0, 0, 0) and self.screen.pixel(*field) == (255, 255, 255), 20,
             f"the placed pattern painted at ({left}, {top})")
        return pattern

    def _started(self, program: Program, command: list[str] | None = None) -> Program:
        # Cleanups run last-in first-out: the program ends before its folder goes.
        self.addCleanup(self._remove_unless_failed, program)
        self.addCleanup(program.kill)
        return program.start(command)

    def _remove_unless_failed(self, program: Program) -> None:
        if self._failed():
            print(f"program folder kept: {program.folder}", file=sys.stderr)
            return
        shutil.rmtree(program.folder, ignore_errors=True)
        program.log_path.unlink(missing_ok=True)

    def set_clipboard(self, text: str) -> None:
        self._owners.append(self.screen.set_clipboard(text))

    def _stop_clipboard_owners(self) -> None:
        for owner in self._owners:
            if owner.poll() is None:
                owner.kill()
                owner.wait()

    def _failed(self) -> bool:
        outcome = getattr(self, "_outcome", None)
        result = getattr(outcome, "result", None)
        if result is None:
            return False
        return not getattr(outcome, "success", True) or \
            any(test is self for test, _ in (*result.failures, *result.errors))

    def _screenshot_on_failure(self) -> None:
        if self._failed():
            OwnPrefixes.keep()
            path = work_root() / f"{self.id()}.png"
            if self.screen.screenshot(path):
                print(f"screenshot: {path}", file=sys.stderr)
