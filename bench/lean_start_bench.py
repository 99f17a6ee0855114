"""What zelkora.exe costs at rest in the tray and at start, side by side with a
floor program in one run under Wine: a program that shows a tray icon and does
nothing else (bench/tray_floor.c, a plain C program of about 16 KB that links
the system's libraries only), started in the same prefix, warm (the
prefix's server and its desktop process, which shows the tray, kept running
by an idle floor without an icon; every exe started once before), the rounds
interleaved so that a slower moment of the machine costs each alike.

- Resident memory (VmRSS) with only the tray icon up, once the start-up has
  ended (a settings file without the calibration guide, no notice server);
  and with the overlay open, which holds a picture of the screen (4 bytes a
  pixel) besides.
- Warm start, what a user waits for: from starting the process until the tray
  icon is on the screen (Wine's "Wine System Tray" window maps then), the map
  taken from the X server's own event as it comes, not by polling.
  zelkora.exe is also started with a 5 MiB History.csv beside it, which the
  start must not read.
- Opening the main window the first time (bench/main_window_bench.cpp, a
  process each), beside a bare window with the same controls made with plain
  Win32 calls as it opens. Another program's icon stays in the tray meanwhile:
  with no window manager, Wine stalls two seconds when the last icon goes and
  the tray window unmaps, in the old and the new alike.

    python3 bench/lean_start_bench.py --exe build/windows/src/zelkora.exe \\
        --floor build/windows/bench/zelkora_tray_floor.exe \\
        --main-window-bench build/windows/bench/zelkora_main_window_bench.exe \\
        [--before-exe OLD/zelkora.exe --before-main-window-bench OLD/zelkora_main_window_bench.exe] \\
        --prefix build/wine-prefix [ROUNDS]

The --before-* pair, built from another commit, adds a column for it.
"""

from __future__ import annotations

import argparse
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import statistics
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))

import harness  # noqa: E402
from zelkora_ui import SETTINGS_GUIDE_DONE, TRAY_WINDOW_NAME, Zelkora  # noqa: E402

MIB = 1024 * 1024
# After the tray icon: the splash goes, and Wine waits for its unmapping.
SETTLE_S = 5.0
# A history past the read limit, in the program's own rows.
_HISTORY_ROW = "2024-12-24 10:00:00,角度,45 [度],\"(0, 0) (10, 10)\"\r\n".encode()
LARGE_HISTORY = "\ufeff時刻,種類,値,点\r\n".encode() + _HISTORY_ROW * (5 * MIB // len(_HISTORY_ROW) + 1)


class _MapEvent(ctypes.Structure):
    """XMapEvent and XUnmapEvent, which begin alike, within the XEvent union's 24 longs."""

    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("rest", ctypes.c_long * 18)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class TrayWatch:
    """When Wine's tray window maps and unmaps, told by the X server as it happens: the root's
    map and unmap events, read as they come, so no poll's interval or helper process adds to a
    start or hides a difference between two."""

    UNMAP_NOTIFY, MAP_NOTIFY = 18, 19
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

    def __init__(self, screen: harness.XScreen):
        x = ctypes.CDLL(ctypes.util.find_library("X11"))
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XFlush.argtypes = x.XPending.argtypes = x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        self.x = x
        # A window gone meanwhile is an answer, not the end of this process.
        self._ignore = _ERROR_HANDLER(lambda display, event: 0)
        x.XSetErrorHandler(self._ignore)
        self.display = x.XOpenDisplay(screen.display.encode())
        if not self.display:
            raise harness.HarnessError(f"cannot open {screen.display}")
        x.XSelectInput(self.display, x.XDefaultRootWindow(self.display), self.SUBSTRUCTURE_NOTIFY_MASK)
        x.XFlush(self.display)
        self.connection = x.XConnectionNumber(self.display)
        # Whether it is mapped, as the events since this watch began tell; Wine
        # keeps the one window and maps it again for the next icon.
        found = screen.windows(name=TRAY_WINDOW_NAME, visible_only=True)
        self.mapped = bool(found)
        self.xid: int | None = found[0].xid if found else None

    def _is_tray(self, window: int) -> bool:
        if window == self.xid:
            return True
        name = ctypes.c_char_p()
        if not self.x.XFetchName(self.display, window, ctypes.byref(name)) or name.value is None:
            return False
        is_tray = name.value.decode(errors="replace") == TRAY_WINDOW_NAME
        self.x.XFree(name)
        if is_tray:
            self.xid = window
        return is_tray

    def _read(self) -> float | None:
        """Reads the events waiting; the time the last change of the tray was read, if any."""
        changed = None
        while self.x.XPending(self.display):
            event = _MapEvent()
            self.x.XNextEvent(self.display, ctypes.byref(event))
            read = time.monotonic()
            if event.type in (self.MAP_NOTIFY, self.UNMAP_NOTIFY) and self._is_tray(event.window):
                self.mapped = event.type == self.MAP_NOTIFY
                changed = read
        return changed

    def wait(self, shown: bool, timeout: float, what: str) -> float:
        """Until the tray is (or is no longer) on the screen; returns when, by the monotonic clock."""
        deadline = time.monotonic() + timeout
        while True:
            changed = self._read()
            if self.mapped == shown:
                return changed if changed is not None else time.monotonic()
            left = deadline - time.monotonic()
            if left <= 0:
                raise harness.HarnessError(f"timed out waiting for {what}")
            select.select([self.connection], [], [], left)


def resident_mib(pid: int) -> float:
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) * 1024 / MIB
    raise harness.HarnessError(f"no VmRSS for {pid}")


@dataclass
class Figures:
    start_ms: list[float] = field(default_factory=list)
    tray_mib: list[float] = field(default_factory=list)
    overlay_mib: list[float] = field(default_factory=list)
    open_ms: list[float] = field(default_factory=list)
    large_history_start_ms: list[float] = field(default_factory=list)


class Bench:
    def __init__(self, args: argparse.Namespace):
        self.args = args
        self.screen = harness.XScreen.current()
        self.prefix = harness.WinePrefix.base()
        self.tray = TrayWatch(self.screen)
        self.work = Path(tempfile.mkdtemp(prefix="zelkora-lean-", dir=harness.work_root()))

    def _program(self, exe: Path, args: tuple[str, ...] = ()) -> harness.Program:
        return harness.Program(self.prefix, self.screen, exe, {"AppData.dat": SETTINGS_GUIDE_DONE},
                               folder=Path(tempfile.mkdtemp(dir=self.work)), args=args)

    @staticmethod
    def _end(program: harness.Program) -> None:
        # Only this process, not its group: the desktop process that shows the
        # tray may have started in it, and it stays, warm, with the server.
        if program.running():
            os.kill(program.pid, signal.SIGKILL)
            program.process.wait(10)

    def start(self, exe: Path, figures: Figures, overlay: str | None) -> None:
        """One warm start to the tray icon and the memory then; with overlay, the memory with
        an overlay too: "menu" opens the program's from its tray menu, "window" is the floor's own."""
        self.tray.wait(False, 15, "the tray to empty before a start")
        program = self._program(exe, ("overlay",) if overlay == "window" else ())
        started = time.monotonic()
        program.start()
        try:
            shown = self.tray.wait(True, 60, f"the tray icon of {exe.name}")
            time.sleep(SETTLE_S)
            if overlay == "window":
                figures.overlay_mib.append(resident_mib(program.pid))
                return
            figures.start_ms.append((shown - started) * 1000)
            figures.tray_mib.append(resident_mib(program.pid))
            if overlay == "menu":
                Zelkora(program).open_overlay()
                time.sleep(SETTLE_S)
                figures.overlay_mib.append(resident_mib(program.pid))
        finally:
            self._end(program)

    def start_beside_large_history(self, exe: Path, figures: Figures) -> None:
        """A warm start to the tray icon with LARGE_HISTORY as History.csv beside the program."""
        self.tray.wait(False, 15, "the tray to empty before a start")
        program = harness.Program(self.prefix, self.screen, exe,
                                  {"AppData.dat": SETTINGS_GUIDE_DONE, "History.csv": LARGE_HISTORY},
                                  folder=Path(tempfile.mkdtemp(dir=self.work)))
        started = time.monotonic()
        program.start()
        try:
            figures.large_history_start_ms.append((self.tray.wait(True, 60, f"the tray icon of {exe.name}")
                                                   - started) * 1000)
            time.sleep(SETTLE_S)
        finally:
            self._end(program)

    def open_main_window(self, bench_exe: Path, mode: str, figures: Figures) -> None:
        program = harness.Program(self.prefix, self.screen, bench_exe, {"AppData.dat": SETTINGS_GUIDE_DONE},
                                  folder=Path(tempfile.mkdtemp(dir=self.work)), args=[mode])
        program.start()
        try:
            program.wait_exit(60)
        finally:
            self._end(program)
        lines = program.output().split()
        if program.process.returncode != 0 or not lines:
            raise harness.HarnessError(f"{bench_exe.name} {mode} failed: {program.output()}")
        figures.open_ms.append(int(lines[-1]) / 1000)

    def run(self) -> None:
        args = self.args
        floor, after, before, bare = Figures(), Figures(), Figures(), Figures()
        starts = [(args.floor, floor, None), (args.floor, floor, "window"), (args.exe, after, "menu")]
        if args.before_exe:
            starts.insert(2, (args.before_exe, before, "menu"))
        large = [(args.exe, after)] + ([(args.before_exe, before)] if args.before_exe else [])
        opens = [(args.main_window_bench, "bare", bare), (args.main_window_bench, "program", after)]
        if args.before_main_window_bench:
            opens.insert(1, (args.before_main_window_bench, "program", before))
        # Wine's desktop process, and then its server, end a moment after the
        # last program: this one keeps them for the whole run.
        idle = self._program(args.floor, ("idle",)).start()
        try:
            # Once each, untimed: from then on every start is warm.
            for exe, _, _ in starts:
                self.start(exe, Figures(), None)
            for round_ in range(args.rounds):
                # Each round begins one further on, so that no program always
                # starts right after the same one and what that one left
                # Wine doing meanwhile (an overlay's windows going) falls on all alike.
                turn = round_ % len(starts)
                for exe, figures, overlay in starts[turn:] + starts[:turn]:
                    self.start(exe, figures, overlay)
                for exe, figures in large:
                    self.start_beside_large_history(exe, figures)
                print(f"round {round_ + 1} of {args.rounds}: starts done", flush=True)
            keeper = self._program(args.floor).start()
            try:
                self.tray.wait(True, 60, "the floor's icon")
                for exe, mode, _ in opens:
                    self.open_main_window(exe, mode, Figures())
                for round_ in range(args.rounds):
                    for exe, mode, figures in opens:
                        self.open_main_window(exe, mode, figures)
            finally:
                self._end(keeper)
        finally:
            self._end(idle)
            shutil.rmtree(self.work, ignore_errors=True)
            self.prefix.kill()
        self.report(floor, before if args.before_exe else None, after, bare)

    def report(self, floor: Figures, before: Figures | None, after: Figures, bare: Figures) -> None:
        screen = self.screen.geometry()
        picture_mib = screen.width * screen.height * 4 / MIB
        med = statistics.median
        columns = [("floor", floor)] + ([("before", before)] if before else []) + [("after", after)]
        print(f"\nlean start, {self.args.rounds} rounds, medians; screen {screen.width}x{screen.height}, "
              f"its picture {picture_mib:.1f} MiB")
        print(f"  {'':34s}" + "".join(f"{name:>10s}" for name, _ in columns) + "   goal")
        f_tray, f_start = med(floor.tray_mib), med(floor.start_ms)

        def row(label: str, values: list[str], goal: str) -> None:
            print(f"  {label:34s}" + "".join(f"{v:>10s}" for v in values) + f"   {goal}")

        row("RSS, tray only (MiB)", [f"{med(c.tray_mib):.1f}" for _, c in columns],
            f"<= floor + 3 = {f_tray + 3:.1f}")
        row("  above the floor (MiB)", [f"{med(c.tray_mib) - f_tray:+.1f}" for _, c in columns], "")
        f_overlay = med(floor.overlay_mib)
        row("RSS, overlay open (MiB)", [f"{med(c.overlay_mib):.1f}" for _, c in columns],
            f"<= floor + picture + 3 = {f_overlay + picture_mib + 3:.1f}")
        row("  above floor + picture (MiB)",
            ["", *(f"{med(c.overlay_mib) - f_overlay - picture_mib:+.1f}" for _, c in columns[1:])], "")
        row("warm start to the tray icon (ms)", [f"{med(c.start_ms):.0f}" for _, c in columns],
            f"<= 1.2 x floor = {1.2 * f_start:.0f}")
        row("  least and most of the rounds", [f"{min(c.start_ms):.0f}-{max(c.start_ms):.0f}" for _, c in columns],
            "")
        row("  against the floor", [f"{med(c.start_ms) / f_start:.2f}x" for _, c in columns], "")
        row("  with a 5 MiB History.csv (ms)",
            ["", *(f"{med(c.large_history_start_ms):.0f}" for _, c in columns[1:])], "")
        row("    against without it", ["", *(f"{med(c.large_history_start_ms) / med(c.start_ms):.2f}x"
                                              for _, c in columns[1:])], "<= 1.05")
        # The before column of the openings needs --before-main-window-bench.
        opening = [(name, c) for name, c in [("bare", bare)] + columns[1:] if c.open_ms]
        print(f"  {'':34s}" + "".join(f"{name:>10s}" for name, _ in opening))
        goal = f"<= 1.3 x before = {1.3 * med(before.open_ms):.0f}" if before and before.open_ms else ""
        row("main window, first opening (ms)", [f"{med(c.open_ms):.0f}" for _, c in opening], goal)
        row("  least of the rounds (ms)", [f"{min(c.open_ms):.0f}" for _, c in opening], "")
        row("  against the bare window", [f"{med(c.open_ms) / med(bare.open_ms):.2f}x" for _, c in opening], "")
        if before and before.open_ms:
            row("  against before", ["", *(f"{med(c.open_ms) / med(before.open_ms):.2f}x" for _, c in opening[1:])],
                "")
        sizes = [self.args.exe.stat().st_size / MIB]
        if before:
            sizes.insert(0, self.args.before_exe.stat().st_size / MIB)
        row("zelkora.exe (MiB)", ["-"] + [f"{s:.2f}" for s in sizes], "<= 1")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", type=Path, required=True)
    parser.add_argument("--floor", type=Path, required=True)
    parser.add_argument("--main-window-bench", type=Path, required=True)
    parser.add_argument("--before-exe", type=Path)
    parser.add_argument("--before-main-window-bench", type=Path)
    parser.add_argument("--prefix", type=Path)
    parser.add_argument("rounds", type=int, nargs="?", default=3)
    args = parser.parse_args()
    if args.prefix:
        os.environ["ZK_WINE_PREFIX"] = str(args.prefix.resolve())
    for name in ("exe", "floor", "main_window_bench", "before_exe", "before_main_window_bench"):
        if getattr(args, name):
            setattr(args, name, getattr(args, name).resolve())
    Bench(args).run()


if __name__ == "__main__":
    main()
