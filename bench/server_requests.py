"""Counts the wineserver requests of the phases of bench/pace_bench.cpp, by kind.

Runs the pace bench once, its pace phases only, with the prefix's wineserver
started in its debug mode, which writes down every request it is sent; the
bench names the start and the end of each phase in that trace (a global atom
"zelkora-pace floor moving begin" and so on). For each phase it prints the
requests of the bench's thread a pointer move (pointer moving) or a tick (at
rest), in all and by request, the floor's, the ruler's (alone and with
measurements kept on the screen), the loupe's, the live readout's and the gap
trace's side by side, and what a bare move of the loupe's window costs (the
bench marks a run of SetWindowPos calls "zelkora-pace window rest"). A request is a round trip:
the thread writes to the server and sleeps until it answers.

    python3 server_requests.py --exe zelkora_pace_bench.exe [--ms 2000] [--phases 1] [--all]

With --all the bench's overlay covers every monitor and its floor the virtual
screen, and the pointer sweeps across the monitors.

Needs the environment scripts/lib.sh sets up (WINEPREFIX, DISPLAY); the
prefix's running wineserver is ended first. The trace slows the server down,
so the counts hold and the times of this run do not.
"""

from __future__ import annotations

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))

REQUEST = re.compile(r"^([0-9a-f]{4,8}): ([a-z_0-9]+)\( (.*)$")
REPLY_TIMER = re.compile(r"^([0-9a-f]{4,8}): get_message\(\) = 0 \{ win=[0-9a-f]+, msg=00000113,")
MARK = re.compile(r'add_atom\( name=L"zelkora-pace (\w+) (moving|rest) (begin|end)"')


class Phase:
    def __init__(self) -> None:
        self.requests: collections.Counter[str] = collections.Counter()
        self.others = 0
        self.moves = 0
        self.ticks = 0


def count(trace_path: str) -> dict[tuple[str, str], Phase]:
    phases: dict[tuple[str, str], Phase] = {}
    current: Phase | None = None
    thread = None
    with open(trace_path, encoding="utf-8", errors="replace") as trace:
        for line in trace:
            mark = MARK.search(line)
            if mark:
                thread = line.split(":", 1)[0]
                key = (mark.group(1), mark.group(2))
                current = phases.setdefault(key, Phase()) if mark.group(3) == "begin" else None
                continue
            if current is None:
                continue
            if REPLY_TIMER.match(line):
                if line.startswith(thread + ":"):
                    current.ticks += 1
                continue
            request = REQUEST.match(line)
            if not request:
                continue
            if request.group(1) != thread:
                current.others += 1
                continue
            name = request.group(2)
            if name in ("add_atom", "delete_atom"):
                continue
            current.requests[name] += 1
            if name == "send_hardware_message" and "type=MOUSE" in request.group(3):
                current.moves += 1
    return phases


SUBJECTS = ("floor", "ruler", "kept", "loupe", "readout", "gap")


def report(phases: dict[tuple[str, str], Phase], ms: int, count_of_phases: int, where: str) -> None:
    ruler_tick = 0.0
    print("wineserver requests of the pace bench's thread (a traced run%s, %d phase(s) of %.1f s each):"
          % (where, count_of_phases, ms / 1000.0))
    for state, per in (("moving", "a pointer move"), ("rest", "a tick")):
        subjects = [phases.get((who, state), Phase()) for who in SUBJECTS]

        def share(p: Phase, n: int) -> float:
            unit = p.moves if state == "moving" else p.ticks
            return n / unit if unit else 0.0

        def row(what: str, values: list[float], digits: int) -> None:
            cells = "".join("%11.*f" % (digits, v) for v in values)
            print("  %-38s%s" % (what, cells))

        print("pointer %-34s%s" % ("moving:" if state == "moving" else "at rest:",
                                     "".join("%11s" % who for who in SUBJECTS)))
        row("pointer moves", [p.moves for p in subjects], 0)
        row("ticks", [p.ticks for p in subjects], 0)
        row("requests " + per, [share(p, sum(p.requests.values())) for p in subjects], 2)
        names = set().union(*(p.requests for p in subjects))
        rows = sorted(names, key=lambda n: -sum(share(p, p.requests[n]) for p in subjects))
        for name in rows:
            values = [share(p, p.requests[name]) for p in subjects]
            if max(values) >= 0.05:
                row("  " + name, values, 2)
        row("other threads' requests meanwhile", [p.others for p in subjects], 0)
        ruler = subjects[1]
        floor = subjects[0]
        print("  the ruler's requests %s against the floor's: %.2fx, with measurements kept: %.2fx"
              % (per, share(ruler, sum(ruler.requests.values())) / max(share(floor, sum(floor.requests.values())), 1e-9),
                 share(subjects[2], sum(subjects[2].requests.values()))
                 / max(share(floor, sum(floor.requests.values())), 1e-9)))
        for who, subject in zip(SUBJECTS[2:], subjects[2:]):
            print("  the %s's requests %s against the ruler's: %.2fx"
                  % (who, per, share(subject, sum(subject.requests.values()))
                     / max(share(ruler, sum(ruler.requests.values())), 1e-9)))
        if state == "moving":
            ruler_tick = share(ruler, sum(ruler.requests.values()))
    window = phases.get(("window", "rest"))
    if window and window.requests["set_window_pos"]:
        moves = window.requests["set_window_pos"]
        total = sum(window.requests.values())
        print("a bare move of the loupe's window (SetWindowPos alone, %d of them): %.2f requests,"
              " %.2fx the ruler's whole moving tick" % (moves, total / moves, total / moves / max(ruler_tick, 1e-9)))
        for name, n in window.requests.most_common():
            if n / moves >= 0.05:
                print("    %-36s %10.2f" % (name, n / moves))


def stop_server() -> None:
    subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    subprocess.run(["wineserver", "-w"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True, help="zelkora_pace_bench.exe")
    parser.add_argument("--ms", type=int, default=2000, help="milliseconds a phase")
    parser.add_argument("--phases", type=int, default=1, help="phases of each")
    parser.add_argument("--all", action="store_true", help="the overlay over every monitor")
    parser.add_argument("--keep-trace", help="copy the server's trace here")
    args = parser.parse_args()
    if not os.environ.get("WINEPREFIX"):
        sys.exit("server_requests: WINEPREFIX is not set")

    stop_server()
    with tempfile.TemporaryDirectory() as folder:
        trace_path = os.path.join(folder, "wineserver.trace")
        with open(trace_path, "wb") as trace:
            server = subprocess.Popen(["wineserver", "-f", "-d1"], stderr=trace, stdout=subprocess.DEVNULL)
        # The server is up once it has begun its trace.
        for _ in range(100):
            if os.path.getsize(trace_path) > 0 or server.poll() is not None:
                break
            time.sleep(0.05)
        try:
            bench = subprocess.Popen(["wine", args.exe, str(args.ms), str(args.phases), "pace"]
                                     + (["all"] if args.all else []), stdout=subprocess.PIPE)
            mover = subprocess.Popen([sys.executable, "-B", os.path.join(HERE, "pointer_mover.py"), "100"],
                                     stdin=bench.stdout, stdout=subprocess.DEVNULL)
            bench.stdout.close()
            bench.wait()
            mover.wait()
        finally:
            stop_server()
            server.wait()
        if args.keep_trace:
            shutil.copyfile(trace_path, args.keep_trace)
        report(count(trace_path), args.ms, args.phases, " over every monitor" if args.all else "")


if __name__ == "__main__":
    main()
