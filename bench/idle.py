#!/usr/bin/env python3
"""The processor time the game takes standing idle in a window: Xvfb is started, the game either stays on
its title screen or plays a new game into the first map (its cinematic skipped) and stands there, and the
game's own processor time (user and system, from /proc) over a stretch of seconds is printed as a share of
one core. The goal is at most a quarter of a core on the title screen and in the field.

    bench/idle.py                                  # build/release, in the field, 20 s
    bench/idle.py --build build/default --where title --seconds 30 --runs 3

Needs Xvfb (apt-get install xvfb). The game runs on a data and cache folder of its own. The share moves
with the machine's load (a loaded machine slows the drawing the game does each frame): the load average
is printed with it.
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

from memory import NEW_GAME, game_and_display, start_in_window, stop

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def cpu_seconds(pid):
    """User and system time of the process in seconds, or None once it has gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def one_run(game, display, where, seconds):
    folder = tempfile.mkdtemp(prefix="ashvale-idle-")
    proc = None
    try:
        # Time enough for the readings, after the way to where the game stands.
        lines = (list(NEW_GAME) if where == "field" else ["wait 1", "log playing"]) + [f"wait {seconds + 60}"]
        log_path = os.path.join(folder, "game.log")
        log = open(log_path, "w")
        proc = start_in_window(game, display, folder, "\n".join(lines) + "\n", log)
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and proc.poll() is None:
            with open(log_path) as f:
                if "script: playing" in f.read():
                    break
            time.sleep(0.2)
        else:
            raise RuntimeError("the game did not come to where it idles; see " + log_path)
        time.sleep(3)  # what the arrival starts (tweens, a first drawing of the art) settles
        before, at = cpu_seconds(proc.pid), time.monotonic()
        time.sleep(seconds)
        after, end = cpu_seconds(proc.pid), time.monotonic()
        if before is None or after is None or proc.poll() is not None:
            raise RuntimeError("the game ended while it was measured")
        log.close()
        return (after - before) / (end - at)
    finally:
        stop(proc)
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--where", choices=["field", "title"], default="field")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--display", default=":95")
    args = parser.parse_args()
    game, xvfb = game_and_display(args.build, args.display)
    try:
        shares = []
        for _ in range(args.runs):
            shares.append(one_run(game, args.display, args.where, args.seconds))
            print(f"idle on the {args.where}: {100 * shares[-1]:.0f}% of one core over {args.seconds:.0f} s"
                  f" (load average {os.getloadavg()[0]:.1f})", flush=True)
        if len(shares) > 1:
            print(f"median {100 * statistics.median(shares):.0f}% of one core")
        return 0
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
