#!/usr/bin/env python3
"""Figures of a bot run's report (skymerge-headless --bot --report run.csv).

For each CSV given: level and top turret level at 30 minutes, 3 hours and 24
hours (or the run's end); lost waves (game overs) per hour over the first
three hours and how many came soon after a level-up; the longest stretch
without a new player level or a new top turret level; the longest stretch
without a kill. Stretches are in game minutes, sampled once a minute.
"""
import csv
import sys

AFTER_LEVEL_UP = 10  # minutes: a lost wave this soon after a level-up is blamed on the new set


def load(path):
    with open(path, newline="") as f:
        return [{k: float(v) if k in ("minute",) else (int(v) if v.isdigit() else v)
                 for k, v in row.items()} for row in csv.DictReader(f)]


def at(rows, minute):
    best = None
    for r in rows:
        if r["minute"] <= minute + 1e-6:
            best = r
    return best


def longest_without(rows, changed):
    """Longest gap in minutes between rows where `changed(prev, row)` holds,
    counting the open stretch up to the last row."""
    last = rows[0]["minute"]
    longest, where = 0.0, last
    for prev, row in zip(rows, rows[1:]):
        if changed(prev, row):
            if row["minute"] - last > longest:
                longest, where = row["minute"] - last, last
            last = row["minute"]
    if rows[-1]["minute"] - last > longest:
        longest, where = rows[-1]["minute"] - last, last
    return longest, where


def progress_marks(rows):
    best_level, best_top = rows[0]["level"], rows[0]["top_turret_level"]
    marks = []
    for r in rows:
        new = r["level"] > best_level or r["top_turret_level"] > best_top
        best_level = max(best_level, r["level"])
        best_top = max(best_top, r["top_turret_level"])
        marks.append(new)
    return marks


def report(path):
    rows = load(path)
    end = rows[-1]["minute"]
    out = [f"{path}: {end:.0f} game minutes"]
    for label, minute in (("30 min", 30), ("3 h", 180), ("24 h", 1440)):
        r = at(rows, minute)
        if minute > end + 1e-6:
            continue
        out.append(f"  {label:>6}: level {r['level']}, top turret {r['top_turret_level']}, "
                   f"game overs {r['game_overs']}, kills {r['kills']}")
    three = at(rows, min(180, end))
    hours = max(min(180, end), 1) / 60.0
    per_hour = []
    for h in range(int(min(180, end) // 60)):
        a, b = at(rows, 60 * h), at(rows, 60 * (h + 1))
        per_hour.append(b["game_overs"] - a["game_overs"])
    out.append(f"  game overs per hour over the first {hours:.1f} h: {three['game_overs'] / hours:.2f} "
               f"(hour by hour {per_hour})")
    # Lost waves near a level-up: the minute of each game over against the last level change.
    last_up, soon, total, streak, worst_streak = -1e9, 0, 0, 0, 0
    for prev, row in zip(rows, rows[1:]):
        if row["level"] > prev["level"]:
            last_up, streak = row["minute"], 0
        lost = row["game_overs"] - prev["game_overs"]
        if lost > 0:
            total += lost
            streak += lost
            worst_streak = max(worst_streak, streak)
            if row["minute"] - last_up <= AFTER_LEVEL_UP:
                soon += lost
    out.append(f"  game overs in the run: {total}, {soon} within {AFTER_LEVEL_UP} min of a level-up; "
               f"most at one level: {worst_streak}")
    marks = progress_marks(rows)
    flagged = [dict(r, _new=m) for r, m in zip(rows, marks)]
    gap, start = longest_without(flagged, lambda p, r: r["_new"])
    out.append(f"  longest stretch without a new level or top turret: {gap:.0f} min (from minute {start:.0f})")
    kill_gap, kill_start = longest_without(rows, lambda p, r: r["kills"] > p["kills"])
    out.append(f"  longest stretch without a kill: {kill_gap:.0f} min (from minute {kill_start:.0f})")
    ups = [f"{int(r['minute'])}:{r['level']}" for p, r in zip(rows, rows[1:]) if r["level"] > p["level"]]
    out.append("  level-ups (minute:level): " + " ".join(ups))
    return "\n".join(out)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: curve_stats.py run.csv [more.csv ...]")
    print("\n\n".join(report(p) for p in sys.argv[1:]))
