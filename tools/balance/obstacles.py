#!/usr/bin/env python3
"""Writes the life columns of assets/config/Obstacle.json from the formulas of
docs/battle-balance.md, so that a retune changes a formula, not fifty rows.

  tools/balance/obstacles.py [--life-min 3] [--life-max 8] [--boost 1.25]
                             [--late-boost 1.25] [--late-from 15]
                             [--dense-from 7] [--dense-rate 0.8] [--dense-boost 1.1] [--dense-boost-to 20]
                             [--file assets/config/Obstacle.json]
                             [--levels assets/config/Level.json [--flat-from 33]]

Life of set N: between LIFE_MIN and LIFE_MAX times D(N) = 10 * 2.25^(N-1),
the damage per second of one level-N turret, times a boost: BOOST up to set
LATE_FROM, then growing evenly to LATE_BOOST at set 50.

From set DENSE_FROM on, a set is cut into more, smaller obstacles: its rate is
at least DENSE_RATE, rising evenly to 1.2 at set 50 (never below the base rate
0.4 + 0.8 (N - 1) / 49), and with k = rate / base rate its life, experience
(5 + N) and coins (priceCoinBuy of level N - 3, divided by 8) are divided by k,
so that a set still asks and pays the same per second of clean play; up to set
DENSE_BOOST_TO its life is then multiplied by DENSE_BOOST. Sets below
DENSE_FROM keep their rate, experience and coins as they are.

With --levels assets/config/Level.json it also writes each level's
`suggestionBattle`: 10 x refreshRate x the mean life of the level's set, the
mean taken over draws made the way the game draws a life (a digit count
uniform between the bounds' lengths, then digit by digit within them). With
--flat-from F the thresholds (`upgradeExp`) from level F on ask for as many
kills as level F - 1 does: upgradeExp(F - 1) x exp(L) / exp(F - 1), two
significant figures, so that late levels take about equally long where spawns
are held back by room rather than by the rate.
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


def base_rate(n):
    return round(0.4 + 0.8 * (n - 1) / 49, 2)


def dense_rate(n, first, floor):
    """The rate of set n: at least `floor` from set `first`, rising to 1.2 at set 50."""
    if first is None or n < first:
        return base_rate(n)
    return max(base_rate(n), round(floor + (1.2 - floor) * (n - first) / (50 - first), 2))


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
    ap.add_argument("--dense-from", type=int, default=None)
    ap.add_argument("--dense-rate", type=float, default=0.8)
    ap.add_argument("--dense-boost", type=float, default=1.0)
    ap.add_argument("--dense-boost-to", type=int, default=50)
    ap.add_argument("--flat-from", type=int, default=None)
    ap.add_argument("--file", default="assets/config/Obstacle.json")
    ap.add_argument("--levels", help="Level.json whose suggestionBattle follows the new lives")
    a = ap.parse_args()
    rows = json.load(open(a.file))
    for row in rows:
        n = int(row["id"])
        late = a.boost if a.late_boost is None else a.late_boost
        boost = a.boost + (late - a.boost) * max(0, n - a.late_from) / (50 - a.late_from)
        rate = dense_rate(n, a.dense_from, a.dense_rate)
        k = rate / base_rate(n)
        dense = a.dense_from is not None and n >= a.dense_from
        extra = a.dense_boost if dense and n <= a.dense_boost_to else 1.0
        d = 10 * 2.25 ** (n - 1) * boost / k * extra
        row["minLife"] = sci(a.life_min * d)
        row["maxLife"] = sci(a.life_max * d)
        if dense:
            row["refreshRate"] = rate
            row["exp"] = max(1, round((5 + n) / k))
            row["rewardCoin"] = sci(100 * 1.9 ** (max(1, n - 3) - 1) / 8 / k)
    write_rows(a.file, rows)
    if a.levels:
        sets = {row["id"]: row for row in rows}
        levels = json.load(open(a.levels))
        for level in levels:
            s = sets[level["obstacleId"]]
            level["suggestionBattle"] = sci(10 * s["refreshRate"] * mean_life(s))
        if a.flat_from:
            anchor = levels[a.flat_from - 2]
            kills = anchor["upgradeExp"] / sets[anchor["obstacleId"]]["exp"]
            for level in levels[a.flat_from - 1:]:
                if level["upgradeExp"] > 0:  # the last level has no threshold
                    level["upgradeExp"] = int(float(f"{kills * sets[level['obstacleId']]['exp']:.2g}"))
        write_rows(a.levels, levels)


if __name__ == "__main__":
    main()
