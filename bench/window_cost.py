#!/usr/bin/python3
"""The window's cost beside a bare window drawing the same frame, on its own display server.

On Wayland (a headless Weston of 1920 x 1080, GL renderer) the program is measured beside
bench_wayland_cpu, on X11 (Xvfb) beside bench_glut_cpu. For each scene (no example, 9.3 turning)
program and reference alternate, RUNS times each; a run's CPU is measured from outside, over
SECONDS from 2 s after its first frame, with the server's own CPU over the same time; its resident
memory 8 s after its start; its first frame from its start to the "shown" it prints.
Usage: bench/window_cost.py BUILD_DIR [--platform wayland|x11|both] [--runs N] [--seconds S]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime and stime of every thread


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


class Weston:
    name = "wayland"

    def __enter__(self):
        self.runtime = tempfile.mkdtemp()
        with open(os.path.join(self.runtime, "weston.ini"), "w") as config:
            config.write("[shell]\npanel-position=none\nstartup-animation=none\nanimation=none\n")
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-gl", "--idle-time=0", "--socket=cost",
             f"--config={self.runtime}/weston.ini", "--width=1920", "--height=1080",
             f"--log={self.runtime}/weston.log"], env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime))
        for _ in range(100):
            if os.path.exists(os.path.join(self.runtime, "cost")):
                break
            time.sleep(0.1)
        time.sleep(1)  # the shell client starts after the socket
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY="cost", QT_QPA_PLATFORM="wayland")
        self.env.pop("DISPLAY", None)
        return self

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)


class Xvfb:
    name = "x11"

    def __enter__(self):
        # The first display number that is free and whose server comes up.
        for number in range(90, 190):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            self.process = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                            stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{number}") or self.process.poll() is not None:
                    break
                time.sleep(0.05)
            if self.process.poll() is None and os.path.exists(f"/tmp/.X11-unix/X{number}"):
                self.env = dict(os.environ, DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb")
                self.env.pop("WAYLAND_DISPLAY", None)
                return self
            self.process.kill()
            self.process.wait()
        sys.exit("window_cost: no Xvfb could be started")

    def __exit__(self, *_):
        self.process.terminate()
        self.process.wait()


def measure(command, server, seconds):
    started = time.monotonic()
    process = subprocess.Popen(command, env=server.env, stdout=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    if line.strip() != "shown":
        process.kill()
        sys.exit(f"window_cost: {' '.join(command)} on {server.name} showed no frame"
                 f" (said {line.strip()!r}, exit status {process.wait()})")
    first_frame = time.monotonic() - started
    time.sleep(2)
    cpu0, server0, wall0 = cpu_seconds(process.pid), cpu_seconds(server.process.pid), time.monotonic()
    resident = None
    cpu1 = None
    while cpu1 is None or resident is None:
        if cpu1 is None and time.monotonic() - wall0 >= seconds:
            cpu1, server1, wall1 = cpu_seconds(process.pid), cpu_seconds(server.process.pid), time.monotonic()
        if resident is None and time.monotonic() - started >= 8:
            resident = resident_mib(process.pid)
        time.sleep(0.05)
    rest = process.stdout.read()
    process.wait()
    if process.returncode != 0 or not rest.strip().startswith("frames"):
        sys.exit(f"window_cost: {' '.join(command)} on {server.name} ended with status {process.returncode}"
                 f" after {rest.strip()!r}")
    frames = int(rest.split()[-1])
    return {"cores": (cpu1 - cpu0) / (wall1 - wall0), "server": (server1 - server0) / (wall1 - wall0),
            "resident": resident, "first": first_frame, "frames": frames}


def spread(values, form):
    return f"{form.format(statistics.mean(values))} ({form.format(min(values))}–{form.format(max(values))})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--platform", choices=["wayland", "x11", "both"], default="both")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10)
    arguments = parser.parse_args()
    bench = os.path.join(arguments.build, "bench")
    duration = str(int(max(arguments.seconds + 3, 9)))  # running still at 8 s, for its memory
    servers = {"wayland": [Weston], "x11": [Xvfb], "both": [Weston, Xvfb]}[arguments.platform]
    references = {"wayland": "bench_wayland_cpu", "x11": "bench_glut_cpu"}
    for server_type in servers:
        with server_type() as server:
            programs = {"morventa": os.path.join(bench, "bench_window_cpu"),
                        "reference": os.path.join(bench, references[server.name])}
            print(f"## {server.name}: morventa beside {references[server.name]}, "
                  f"{arguments.runs} runs each, CPU over {arguments.seconds:g} s")
            print("| scene | program | cores: median | mean (min–max) | server cores | resident MiB | first frame s | frames |")
            print("|---|---|---|---|---|---|---|---|")
            for scene in ["none", "9.3"]:
                runs = {name: [] for name in programs}
                for _ in range(arguments.runs):
                    for name, path in programs.items():
                        runs[name].append(measure([path, scene, duration], server, arguments.seconds))
                for name, results in runs.items():
                    column = lambda key: [result[key] for result in results]
                    print(f"| {scene} | {name} | {statistics.median(column('cores')):.3f} | "
                          f"{spread(column('cores'), '{:.3f}')} | {spread(column('server'), '{:.3f}')} | "
                          f"{spread(column('resident'), '{:.0f}')} | {spread(column('first'), '{:.2f}')} | "
                          f"{spread(column('frames'), '{:.0f}')} |")
                medians = {name: statistics.median(result["cores"] for result in results) for name, results in runs.items()}
                print(f"| {scene} | ratio | {medians['morventa'] / medians['reference']:.2f} | | | | | |")
            sys.stdout.flush()


if __name__ == "__main__":
    main()
