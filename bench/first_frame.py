#!/usr/bin/env python3
"""How long the game takes to show its first frame in a window, beside a minimal SDL2 program that opens a
window of the same size and presents one cleared frame (bench/first_frame/minimal.cpp). Both run under one
Xvfb display, one after the other in turns, each run timed from its start to the line it prints when its
first frame was presented ("the first frame is shown"); the medians and their ratio are printed.

    bench/first_frame.py                        # build/release, 11 runs of each
    bench/first_frame.py --build build/default --runs 5

Needs Xvfb (apt-get install xvfb). The game runs on a data and cache folder of its own; the first run of
the game fills the cache (vector art drawn at its size) and is not counted, as a player's first start
after installing is not the one that repeats.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARK = "the first frame is shown"


def first_frame(cmd, env, timeout=60.0):
    """Seconds from starting the program to its mark; the program is ended afterwards."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        for line in proc.stdout:
            if MARK in line:
                return time.monotonic() - start
            if time.monotonic() - start > timeout:
                break
        raise RuntimeError(f"{cmd[0]} showed no frame")
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--display", default=":93")
    parser.add_argument("--no-build", action="store_true", help="use the programs in --build as they are")
    args = parser.parse_args()
    game = os.path.join(args.build, "ashvale")
    minimal = os.path.join(args.build, "first_frame_minimal")
    if not args.no_build:
        if not os.path.exists(os.path.join(args.build, "build.ninja")):
            subprocess.run(["cmake", "-S", ROOT, "-B", args.build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"],
                           check=True, stdout=subprocess.DEVNULL)
        jobs = str(max(1, (os.cpu_count() or 2) // 2))
        subprocess.run(["cmake", "--build", args.build, "-j", jobs, "--target", "ashvale", "first_frame_minimal"],
                       check=True, stdout=subprocess.DEVNULL)
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is needed: apt-get install xvfb")

    xvfb = subprocess.Popen(["Xvfb", args.display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    folder = tempfile.mkdtemp(prefix="ashvale-first-frame-")
    try:
        time.sleep(1.0)
        env = dict(os.environ, DISPLAY=args.display, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        game_cmd = [game, "--data-dir", os.path.join(folder, "data"), "--cache-dir", os.path.join(folder, "cache"),
                    "--lang", "en"]
        first_frame(game_cmd, env)  # fills the cache
        ours, theirs = [], []
        for _ in range(args.runs):
            theirs.append(first_frame([minimal], env))
            ours.append(first_frame(game_cmd, env))
        a, b = statistics.median(ours), statistics.median(theirs)
        load = " ".join(f"{x:.2f}" for x in os.getloadavg())
        print(f"median of {args.runs} runs each, load average {load}")
        print("| first frame in a window | game | minimal SDL2 program | ratio | goal |")
        print("|---|---|---|---|---|")
        print(f"| from start to the first present | {a * 1e3:.0f} ms | {b * 1e3:.0f} ms | {a / b:.2f}x | "
              f"1.5x {'met' if a / b <= 1.5 else 'NOT MET'} |")
        return 0 if a / b <= 1.5 else 1
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
