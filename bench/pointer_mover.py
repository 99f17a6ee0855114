"""Moves the X pointer for bench/pace_bench.cpp, whose output comes in on stdin.

Lines "@pointer MOVE X Y" start moving the pointer one pixel back and forth
around (X, Y), RATE times a second, through the XTest extension (as a real
mouse moves it, with nothing of Wine involved); "@pointer REST" stops it,
"@pointer QUIT" ends the moving. "@pointer SWEEP X0 Y0 X1 Y1 STEPS" moves it
instead back and forth along the line from (X0, Y0) to (X1, Y1), STEPS moves
a way (across monitors, on a screen of several). The points are Windows
screen pixels: "@pointer ROOT X Y" gives the virtual screen's corner, the X
root's (0, 0) (Windows puts the primary's corner at (0, 0), X the union's).
Every other line goes to stdout as it is.

The moves come RATE times a second on average, each between half a period
and one and a half periods after the one before: a mouse keeps no step with
the program's timer, and moves locked to a 10 ms timer at 100 a second would
make a phase of the floor or of the ruler see a move at every tick or at
every other one by the luck of where its timer started.

    wine zelkora_pace_bench.exe | python3 pointer_mover.py [RATE]
"""

from __future__ import annotations

import ctypes
import os
import random
import select
import sys
import time
from typing import Callable, Tuple


def open_display():
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("pointer_mover: no X display (DISPLAY=%s)" % os.environ.get("DISPLAY"))

    def move(x: int, y: int) -> None:
        xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
        x11.XFlush(display)

    return move


Path = Callable[[int], Tuple[int, int]]


def jiggle(x: int, y: int) -> Path:
    """One pixel back and forth around (x, y)."""
    return lambda n: (x + n % 2, y + n % 2)


def sweep(x0: int, y0: int, x1: int, y1: int, steps: int) -> Path:
    """Along the line and back, steps moves a way."""

    def at(n: int) -> tuple[int, int]:
        k = n % (2 * steps)
        f = (k if k <= steps else 2 * steps - k) / steps
        return round(x0 + (x1 - x0) * f), round(y0 + (y1 - y0) * f)

    return at


def to_x(point: tuple[int, int], corner: tuple[int, int]) -> tuple[int, int]:
    return point[0] - corner[0], point[1] - corner[1]


def main() -> None:
    rate = float(sys.argv[1]) if len(sys.argv) > 1 else 100.0
    period = 1.0 / rate
    move = open_display()
    rng = random.Random(1)
    corner = (0, 0)
    # The pointer's n-th position of the current moving, in Windows pixels.
    path = None
    step = 0
    moves = 0
    next_move = time.monotonic()
    stdin = sys.stdin.buffer
    pending = b""
    while True:
        timeout = max(0.0, next_move - time.monotonic()) if path else None
        ready, _, _ = select.select([stdin], [], [], timeout)
        if ready:
            chunk = os.read(stdin.fileno(), 65536)
            if not chunk:
                break
            pending += chunk
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                text = line.decode("utf-8", "replace").rstrip("\r")
                if not text.startswith("@pointer "):
                    print(text, flush=True)
                    continue
                words = text.split()[1:]
                numbers = [int(w) for w in words[1:]]
                if words[0] == "ROOT":
                    corner = (numbers[0], numbers[1])
                elif words[0] == "MOVE":
                    path = jiggle(*numbers)
                    step = 0
                    next_move = time.monotonic()
                elif words[0] == "SWEEP":
                    path = sweep(*numbers)
                    step = 0
                    next_move = time.monotonic()
                elif words[0] in ("REST", "QUIT"):
                    if path:
                        move(*to_x(path(0), corner))
                    path = None
        if path and time.monotonic() >= next_move:
            step += 1
            move(*to_x(path(step), corner))
            moves += 1
            next_move += period * rng.uniform(0.5, 1.5)
            if next_move < time.monotonic() - period:
                next_move = time.monotonic()
    if pending:
        print(pending.decode("utf-8", "replace"), flush=True)
    print("pointer mover: %d moves at %.0f a second" % (moves, rate), flush=True)


if __name__ == "__main__":
    main()
