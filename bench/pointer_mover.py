"""Moves the X pointer for bench/pace_bench.cpp, whose output comes in on stdin.

Lines "@pointer MOVE X Y" start moving the pointer one pixel back and forth
around (X, Y), RATE times a second, through the XTest extension (as a real
mouse moves it, with nothing of Wine involved); "@pointer REST" stops it,
"@pointer QUIT" ends the moving. Every other line goes to stdout as it is.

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


def main() -> None:
    rate = float(sys.argv[1]) if len(sys.argv) > 1 else 100.0
    period = 1.0 / rate
    move = open_display()
    rng = random.Random(1)
    moving_at = None
    step = 0
    moves = 0
    next_move = time.monotonic()
    stdin = sys.stdin.buffer
    pending = b""
    while True:
        timeout = max(0.0, next_move - time.monotonic()) if moving_at else None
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
                if words[0] == "MOVE":
                    moving_at = (int(words[1]), int(words[2]))
                    next_move = time.monotonic()
                elif words[0] in ("REST", "QUIT"):
                    if moving_at:
                        move(*moving_at)
                    moving_at = None
        if moving_at and time.monotonic() >= next_move:
            step ^= 1
            move(moving_at[0] + step, moving_at[1] + step)
            moves += 1
            next_move += period * rng.uniform(0.5, 1.5)
            if next_move < time.monotonic() - period:
                next_move = time.monotonic()
    if pending:
        print(pending.decode("utf-8", "replace"), flush=True)
    print("pointer mover: %d moves at %.0f a second" % (moves, rate), flush=True)


if __name__ == "__main__":
    main()
