#!/usr/bin/env python3
"""The game's resident memory over a long play in a window: Xvfb is started, the game plays a scenario
(a new game, its cinematic skipped, then the player walks about the first map for the whole run), and
the resident set (VmRSS) is read every few seconds from /proc; at the end the last reading, the highest
(VmHWM) and the reading after the first minute are printed. The goal is a resident set within 150 MB
after 15 minutes.

    bench/memory.py                               # build/release, 15 minutes
    bench/memory.py --build build/default --minutes 2

Needs Xvfb (apt-get install xvfb). The game runs on a data and cache folder of its own.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Eight directions the player walks in turns, a second each, with a pause between.
WALK = [(1, 0), (0, 1), (-1, 0), (0, -1), (0.7, 0.7), (-0.7, -0.7), (-0.7, 0.7), (0.7, -0.7)]


# From the title to the first map: a new game in the first slot, its cinematic skipped.
NEW_GAME = [
    "wait 3.5",
    "tap StartView(Clone)/Canvas/Buttons/btn_newGame",
    "wait 1",
    "tap SaveView(Clone)/Canvas/Panel/Slot0",
    "wait 2",
    "tap StartCinemaView(Clone)/Canvas/btn_skip",
    "wait 1",
    "log playing",
]


def scenario(minutes):
    lines = list(NEW_GAME)
    seconds = 0.0
    i = 0
    while seconds < minutes * 60 + 30:
        x, y = WALK[i % len(WALK)]
        lines.append(f"stick GameUI(Clone)/Canvas/stick_move {x} {y} 1")
        lines.append("wait 0.5")
        seconds += 1.5
        i += 1
    return "\n".join(lines) + "\n"


def status(pid, field):
    """A field of /proc/PID/status in kB, or None once the process has gone."""
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def game_and_display(build, display):
    """The game program of the build, and an Xvfb server started on the display (stop it when done)."""
    game = os.path.join(build, "ashvale")
    if not os.path.exists(game):
        sys.exit(f"no {game}: build it first (scripts/bench builds build/release)")
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is needed: apt-get install xvfb")
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    return game, xvfb


def stop(proc):
    """Ends the game started by start_in_window, if it still runs."""
    if proc and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()


def start_in_window(game, display, folder, script_text, log):
    """Starts the game in a window on the display, on a data and cache folder of its own in `folder`,
    playing the script; its output goes to `log`. A first short start fills the cache folder, as a
    player's first start after installing does."""
    script = os.path.join(folder, "play.txt")
    with open(script, "w") as f:
        f.write(script_text)
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    cmd = [game, "--data-dir", os.path.join(folder, "data"), "--cache-dir", os.path.join(folder, "cache"),
           "--lang", "en", "--script"]
    warm = os.path.join(folder, "warm.txt")
    with open(warm, "w") as f:
        f.write("wait 1\n")
    subprocess.run(cmd + [warm], env=env, stdout=log, stderr=subprocess.STDOUT, timeout=120)
    return subprocess.Popen(cmd + [script], env=env, stdout=log, stderr=subprocess.STDOUT)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--minutes", type=float, default=15)
    parser.add_argument("--every", type=float, default=10, help="seconds between readings")
    parser.add_argument("--display", default=":94")
    args = parser.parse_args()
    game, xvfb = game_and_display(args.build, args.display)
    folder = tempfile.mkdtemp(prefix="ashvale-memory-")
    proc = None
    try:
        log = open(os.path.join(folder, "game.log"), "w")
        proc = start_in_window(game, args.display, folder, scenario(args.minutes), log)
        start = time.monotonic()
        readings = []
        while time.monotonic() - start < args.minutes * 60:
            time.sleep(args.every)
            rss = status(proc.pid, "VmRSS")
            if rss is None or proc.poll() is not None:
                break
            readings.append((time.monotonic() - start, rss))
            anon = status(proc.pid, "RssAnon") or 0
            print(f"{readings[-1][0]:7.0f} s  {rss / 1024:6.1f} MB  (of it {anon / 1024:.1f} MB the game's own heap"
                  " and stacks, the rest mapped files and libraries)", flush=True)
        peak = max([status(proc.pid, "VmHWM") or 0] + [r for _, r in readings])
        alive = proc.poll() is None
        log.close()
        with open(os.path.join(folder, "game.log")) as f:
            played = "script: playing" in f.read()
        if not readings:
            sys.exit("the game ended before the first reading")
        after_minute = next((r for t, r in readings if t >= 60), readings[-1][1])
        print(f"after {readings[-1][0] / 60:.1f} minutes: {readings[-1][1] / 1024:.1f} MB resident"
              f" (after the first minute {after_minute / 1024:.1f} MB; highest {(peak or 0) / 1024:.1f} MB)")
        if not played or not alive:
            with open(os.path.join(folder, "game.log")) as f:
                print("the scenario did not run to the end; its log ends:\n" + "".join(f.readlines()[-20:]))
            return 1
        return 0
    finally:
        stop(proc)
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
