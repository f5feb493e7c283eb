#!/usr/bin/env python3
"""Time from starting `lumisond` until its main window is mapped on the screen.

Run under an X server, e.g.:  xvfb-run -a python3 bench/startup_time.py build/lumisond
Each run uses a fresh, empty settings store. Prints every run and the median.
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def window_shown() -> bool:
    out = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if '"Lumisond"' in line:
            wid = line.split()[0]
            info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True).stdout
            if "IsViewable" in info:
                return True
    return False


def one_run(program: str) -> float:
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home)
        start = time.perf_counter()
        proc = subprocess.Popen([program], env=env, cwd=os.path.dirname(program) or ".",
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while not window_shown():
                if proc.poll() is not None:
                    raise RuntimeError("the program ended before its window was shown")
                if time.perf_counter() - start > 20:
                    raise RuntimeError("no window after 20 s")
            return time.perf_counter() - start
        finally:
            proc.terminate()
            proc.wait()


def main() -> None:
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/lumisond")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    one_run(program)  # warm the file cache
    times = [one_run(program) for _ in range(runs)]
    for t in times:
        print(f"{t * 1000:.0f} ms")
    print(f"median {statistics.median(times) * 1000:.0f} ms over {runs} runs")


if __name__ == "__main__":
    main()
