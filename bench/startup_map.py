#!/usr/bin/env python3
"""Time from process start to the first map of the program's window, for the reader and for an
empty window linked against the same libraries; median of five runs each, and their ratio.

Run under a display: tests/support/with-display.sh bench/startup_map.py BUILD_DIR
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 5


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


def median_time(command):
    times = []
    for _ in range(RUNS):
        with tempfile.TemporaryDirectory() as home:
            env = dict(os.environ, XDG_CACHE_HOME=f"{home}/cache", XDG_DATA_HOME=f"{home}/data",
                       XDG_CONFIG_HOME=f"{home}/config")
            times.append(time_to_map(command, env))
    return statistics.median(times)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    reader = median_time([f"{build}/zelvara-reader"])
    empty = median_time([f"{build}/bench/bench-empty-window"])
    print(f"reader first map:       {reader * 1000:7.1f} ms (median of {RUNS})")
    print(f"empty WebKit-linked:    {empty * 1000:7.1f} ms (median of {RUNS})")
    print(f"ratio reader / empty:   {reader / empty:7.2f} (target 1.10 or less)")


if __name__ == "__main__":
    main()
