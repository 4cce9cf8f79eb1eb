#!/usr/bin/env python3
"""Time from process start to the first map of the program's window, for the reader and for an
empty window linked against the same libraries: alternating runs, each with fresh cache, data and
configuration folders; the median with its spread (min-max) for each, and the ratio of medians.

Run under a display: tests/support/with-display.sh python3 bench/startup_map.py BUILD_DIR
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 7
TARGET_RATIO = 1.1


def time_to_map(command, env):
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
                                   capture_output=True, text=True)
            if found.stdout.strip():
                return time.monotonic() - start
            if process.poll() is not None:
                raise RuntimeError(f"{command[0]} ended before showing a window")
            if time.monotonic() - start > 30:
                raise RuntimeError(f"{command[0]} showed no window within 30 s")
            time.sleep(0.002)
    finally:
        process.kill()
        process.wait()


def cold_time_to_map(command):
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, XDG_CACHE_HOME=f"{home}/cache", XDG_DATA_HOME=f"{home}/data",
                   XDG_CONFIG_HOME=f"{home}/config")
        return time_to_map(command, env)


def spread(values):
    return (f"{statistics.median(values) * 1000:7.1f} ms "
            f"({min(values) * 1000:.1f}-{max(values) * 1000:.1f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--runs", type=int, default=RUNS)
    parser.add_argument("--reader", help="this reader executable instead of BUILD_DIR's")
    options = parser.parse_args()
    programs = {"reader": [options.reader or f"{options.build_dir}/zelvara-reader"],
                "empty": [f"{options.build_dir}/bench/bench-empty-window"]}
    times = {name: [] for name in programs}
    for run in range(options.runs):
        # Each program goes first in every other run.
        for name in (programs if run % 2 == 0 else reversed(programs)):
            times[name].append(cold_time_to_map(programs[name]))
    ratio = statistics.median(times["reader"]) / statistics.median(times["empty"])
    print(f"load average {' '.join(f'{value:.1f}' for value in os.getloadavg())} "
          f"on {os.cpu_count()} cores")
    print(f"reader first map:       {spread(times['reader'])}, median (min-max) of {options.runs}")
    print(f"empty WebKit-linked:    {spread(times['empty'])}, median (min-max) of {options.runs}")
    print(f"ratio reader / empty:   {ratio:7.3f} (target {TARGET_RATIO} or less, on the medians)")
    print("target met" if ratio <= TARGET_RATIO else "target not met")
    return 0 if ratio <= TARGET_RATIO else 1


if __name__ == "__main__":
    sys.exit(main())
