#!/usr/bin/env python3
"""The heavy battle frame as a quiet machine would time it.

A shared machine slows now and then (another tenant's work, a busy shared
cache), and those moments make most of a single run's slowest frames. The
battle is seeded, so every run plays the same frames: this runs battle_bench's
heavy frame several times, each in a process of its own, and keeps each
frame's fastest time over the runs. A frame that is slow for its own work (more
relaunches, more hits) is slow in every run and stays slow; a frame that a
neighbour slowed is fast in another run. The percentiles of those fastest
times estimate the frame on a quiet machine. The runs start a random moment
apart, so that a slowdown the machine brings every few seconds does not meet
the same frames in every run, and they take the given cores in turn, each
pinned to one, so that one core's busy neighbour does not either.

    bench/quiet_frames.py build/rel/bench/battle_bench [--runs 7] [--cores 12,13,14]
                          [--variant 1] [--gap 3] [--keep DIR]

Variant 1 is the battle with hit sparks, 0 without. Every run must play the
same frames: their shot and hit counts are compared frame by frame, and a run
that differs stops the tool, since its fastest times would mix other work.
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
import time


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p * len(ordered)))]


def run_once(bench, core, variant, log):
    env = dict(os.environ, SKY_FRAME_LOG=log)
    command = ["taskset", "-c", str(core), bench, f"--benchmark_filter=BM_HeavyBattleFrame/{variant}/"]
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"quiet_frames: {bench} failed ({done.returncode}): {done.stderr.strip()}")
    frames = []
    with open(log) as f:
        for line in f:
            _, index, ours, raw, shots, hits = line.split()
            if int(index) != len(frames):
                sys.exit(f"quiet_frames: {log} skips frame {len(frames)}")
            frames.append((float(ours), float(raw), int(shots), int(hits)))
    if not frames:
        sys.exit(f"quiet_frames: {bench} wrote no frames to {log}")
    return frames


def summary(name, ours, raw):
    p50, p99 = percentile(ours, 0.5), percentile(ours, 0.99)
    r50, r99 = percentile(raw, 0.5), percentile(raw, 0.99)
    return (f"{name:<22} ours p50 {p50:7.1f} us  p99 {p99:7.1f} us   raw p50 {r50:7.1f} us  "
            f"p99 {r99:7.1f} us   ratio p50 {p50 / r50:.3f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench", help="path of battle_bench (a Release build)")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--cores", default="13", help="the cores the runs take in turn, e.g. 12,13,14")
    parser.add_argument("--variant", type=int, choices=(0, 1), default=1, help="1 with hit sparks, 0 without")
    parser.add_argument("--gap", type=float, default=3.0, help="the longest pause between two runs, in seconds")
    parser.add_argument("--keep", help="a folder to keep each run's frame log in")
    args = parser.parse_args()
    if args.runs < 2:
        sys.exit("quiet_frames: it takes at least two runs to leave a neighbour's moments out")

    cores = [int(c) for c in args.cores.split(",") if c.strip()]
    if not cores:
        sys.exit("quiet_frames: --cores names no core")
    folder = args.keep or tempfile.mkdtemp(prefix="quiet_frames.")
    os.makedirs(folder, exist_ok=True)
    runs = []
    for i in range(args.runs):
        log = os.path.join(folder, f"run{i}.txt")
        if os.path.exists(log):
            os.remove(log)
        if i > 0:
            time.sleep(random.uniform(0.0, args.gap))
        runs.append(run_once(args.bench, cores[i % len(cores)], args.variant, log))
        first, this = runs[0], runs[-1]
        if len(this) != len(first) or any(a[2:] != b[2:] for a, b in zip(first, this)):
            sys.exit(f"quiet_frames: run {i} played other frames than run 0 (shots or hits differ)")
        print(summary(f"run {i} (core {cores[i % len(cores)]})", [f[0] for f in this], [f[1] for f in this]), flush=True)

    # The estimate over the first 2, 3, 5, ... runs too: it should settle as runs
    # are added. Still falling at the end means the machine was busy throughout.
    counts = [c for c in range(2, len(runs) + 1) if c == 2 or c % 2 == 1 or c == len(runs)]
    for count in counts:
        chosen = runs[:count]
        fastest_ours = [min(run[i][0] for run in chosen) for i in range(len(runs[0]))]
        fastest_raw = [min(run[i][1] for run in chosen) for i in range(len(runs[0]))]
        print(summary(f"fastest of {count} runs", fastest_ours, fastest_raw))


if __name__ == "__main__":
    main()
