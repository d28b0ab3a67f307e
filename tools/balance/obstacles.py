#!/usr/bin/env python3
"""Writes the life columns of assets/config/Obstacle.json from the formulas of
docs/battle-balance.md, so that a retune changes a formula, not fifty rows.

  tools/balance/obstacles.py [--life-min 3] [--life-max 8] [--boost 1.25]
                             [--late-boost 1.25] [--late-from 15] [--file assets/config/Obstacle.json]

Life of set N: between LIFE_MIN and LIFE_MAX times D(N) = 10 * 2.25^(N-1),
the damage per second of one level-N turret, times a boost: BOOST up to set
LATE_FROM, then growing evenly to LATE_BOOST at set 50. Other columns are kept.

With --levels assets/config/Level.json it also writes each level's
`suggestionBattle`: 10 x refreshRate x the mean life of the level's set, the
mean taken over draws made the way the game draws a life (a digit count
uniform between the bounds' lengths, then digit by digit within them).
"""
import argparse
import json
import random


def sci(value):
    """Three significant digits; plain digits below a million, else d.dde<exp> (always with a point)."""
    if value < 1e6:
        return str(int(float(f"{value:.3g}") + 0.5))
    mantissa, exp = f"{value:.2e}".split("e")
    return f"{mantissa}e{int(exp)}"


def plain(text):
    mantissa, _, exp = text.partition("e")
    return int(round(float(mantissa) * 10 ** int(exp or 0)))


def draw_life(lo, hi, rng):
    lo, hi = str(lo), str(hi)
    length = rng.randint(len(lo), len(hi))
    tight_lo, tight_hi = length == len(lo), length == len(hi)
    digits = []
    for j in range(length):
        lower = int(lo[j]) if tight_lo else 0
        if lower == 0 and j == 0:
            lower = 1
        upper = int(hi[j]) if tight_hi else 9
        g = rng.randint(lower, upper)
        tight_lo, tight_hi = tight_lo and g == lower, tight_hi and g == upper
        digits.append(str(g))
    return int("".join(digits))


def mean_life(row, draws=20000):
    rng = random.Random(1)
    lo, hi = plain(row["minLife"]), plain(row["maxLife"])
    return sum(draw_life(lo, hi, rng) for _ in range(draws)) / draws


def write_rows(path, rows):
    with open(path, "w") as f:
        f.write("[\n" + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--life-min", type=float, default=3.0)
    ap.add_argument("--life-max", type=float, default=8.0)
    ap.add_argument("--boost", type=float, default=1.0)
    ap.add_argument("--late-boost", type=float, default=None)
    ap.add_argument("--late-from", type=int, default=15)
    ap.add_argument("--file", default="assets/config/Obstacle.json")
    ap.add_argument("--levels", help="Level.json whose suggestionBattle follows the new lives")
    a = ap.parse_args()
    rows = json.load(open(a.file))
    for row in rows:
        n = int(row["id"])
        late = a.boost if a.late_boost is None else a.late_boost
        boost = a.boost + (late - a.boost) * max(0, n - a.late_from) / (50 - a.late_from)
        d = 10 * 2.25 ** (n - 1) * boost
        row["minLife"] = sci(a.life_min * d)
        row["maxLife"] = sci(a.life_max * d)
    write_rows(a.file, rows)
    if a.levels:
        sets = {row["id"]: row for row in rows}
        levels = json.load(open(a.levels))
        for level in levels:
            s = sets[level["obstacleId"]]
            level["suggestionBattle"] = sci(10 * s["refreshRate"] * mean_life(s))
        write_rows(a.levels, levels)


if __name__ == "__main__":
    main()
