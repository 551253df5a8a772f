#!/usr/bin/env python3
"""The balance report: the autopilot plays many headless runs in parallel and the figures are
gathered into build/balance/report.csv (the table), runs.csv (every run) and report.png.

Runs are shared out over three kinds: endless rides by the careful rider on every bike (distance
and diamonds a minute), the first levels by the careful and the idle rider (completion rate and
time), and duels of one sentient of each class with an idle rider (how long it takes to destroy
it) and with a careful one (how long the rider takes to destroy the sentient)."""
import concurrent.futures
import csv
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

BIKES = 5
LEVELS = 5
CLASSES = 5
# Game seconds; an endless ride or a duel still going then is measured where it is. BALANCE_QUICK
# shortens them, for a look at the tool itself rather than at the game.
QUICK = os.environ.get("BALANCE_QUICK", "") not in ("", "0")
ENDLESS_SECONDS = 20 if QUICK else 180
LEVEL_SECONDS = 400
DUEL_AT = 8             # the sentient comes once the run is surely on the road
DUEL_SECONDS = 20 if QUICK else 120


def plan(runs):
    """The runs to play, a quarter endless, half levels, a quarter duels, dealt in turns so that a
    few runs already touch every kind; each cell's seeds count up from 1."""
    counts = {"endless": 0, "level": 0, "duel": 0}
    jobs = []
    for i in range(runs):
        kind = ("endless", "level", "duel", "level")[i % 4]
        n = counts[kind]
        counts[kind] += 1
        if kind == "endless":
            jobs.append({"kind": kind, "style": "careful", "bike": n % BIKES, "level": 0, "sentient": 0,
                         "seed": 1 + n // BIKES})
        elif kind == "level":
            cell = n % (2 * LEVELS)
            jobs.append({"kind": kind, "style": "careful" if cell < LEVELS else "idle", "bike": 0,
                         "level": 1 + cell % LEVELS, "sentient": 0, "seed": 1 + n // (2 * LEVELS)})
        else:
            cell = n % (2 * CLASSES)
            jobs.append({"kind": kind, "style": "careful" if cell < CLASSES else "idle", "bike": 0, "level": 0,
                         "sentient": 1 + cell % CLASSES, "seed": 1 + n // (2 * CLASSES)})
    return jobs


# A rider who has passed every in-run lesson: the settings file the screenshot scripts start from.
LESSONS_PASSED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "screens",
                              "lessons-passed.json")


def play(game, save, job, scratch):
    d = tempfile.mkdtemp(dir=scratch)
    try:
        subprocess.run([game, "save", "encode", save, os.path.join(d, "MySaveData.dat")], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(os.path.join(d, "prefs.json"), "w") as f:
            # The autopilot plays past no lesson.
            with open(LESSONS_PASSED) as passed:
                prefs = json.load(passed)
            prefs["lastAvailableSelectedHoverBike"] = {"int": job["bike"]}
            json.dump(prefs, f)
        args = [game, "--headless", "--seed", str(job["seed"]), "--data-dir", d, "--autopilot", job["style"],
                "--autopilot-runs", "1", "--dump", os.path.join(d, "out.json")]
        if job["kind"] == "endless":
            args += ["--seconds", str(ENDLESS_SECONDS)]
        elif job["kind"] == "level":
            args += ["--level", str(job["level"]), "--seconds", str(LEVEL_SECONDS)]
        else:
            script = os.path.join(d, "duel.txt")
            with open(script, "w") as f:
                f.write(f"{DUEL_AT} spawn Enemy{job['sentient']} 1 -20\n{DUEL_AT} fuel 1000000\n")
            args += ["--disable", "traffic,enemies", "--script", script, "--seconds", str(DUEL_AT + DUEL_SECONDS)]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        done = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        row = dict(job)
        if done.returncode != 0:
            row.update(reason="failed: exit %d %s" % (done.returncode, done.stderr.strip()[-200:]))
            return row
        with open(os.path.join(d, "out.json")) as f:
            out = json.load(f)
        runs = out["autopilot"]["runs"]
        if runs:
            r = runs[0]
            row.update(completed=int(r["completed"]), reason=r["reason"], seconds=r["seconds"],
                       distance=r["distance"], diamonds=r["diamonds"], kills=r["kills"])
            seen = r["sentientSeenAt"]
        else:  # still riding when the time was up: the run so far
            p = out["player"]
            r = out["autopilot"].get("current", {"sentientSeenAt": -1, "firstKillAt": -1, "downAt": -1,
                                                 "reason": "riding"})
            r["reason"] = "riding"
            row.update(completed=0, reason="riding", seconds=p["timePlayed"], distance=p["distanceTravelled"],
                       diamonds=p["diamondsCollected"], kills=p["enemiesKilled"])
            seen = r["sentientSeenAt"]
        if job["kind"] == "duel" and seen >= 0:
            if job["style"] == "careful" and r["firstKillAt"] >= 0:
                row["duelSeconds"] = r["firstKillAt"] - seen
            if job["style"] == "idle" and r["reason"] == "destroyed":
                row["duelSeconds"] = r["downAt"] - seen
        return row
    finally:
        shutil.rmtree(d, ignore_errors=True)


def mean(values):
    return sum(values) / len(values) if values else float("nan")


def summarise(rows):
    table = []
    for b in range(BIKES):
        got = [r for r in rows if r["kind"] == "endless" and r["bike"] == b and r.get("seconds", 0) > 0]
        table.append(["endless", "bike %d" % b, "careful", len(got), "distance per minute",
                      mean([r["distance"] * 60 / r["seconds"] for r in got])])
        table.append(["endless", "bike %d" % b, "careful", len(got), "diamonds per minute",
                      mean([r["diamonds"] * 60 / r["seconds"] for r in got])])
    for lv in range(1, LEVELS + 1):
        for style in ("careful", "idle"):
            got = [r for r in rows if r["kind"] == "level" and r["level"] == lv and r["style"] == style]
            won = [r for r in got if r.get("completed")]
            table.append(["level", "level %d" % lv, style, len(got), "completion rate",
                          len(won) / len(got) if got else float("nan")])
            table.append(["level", "level %d" % lv, style, len(got), "seconds to complete",
                          mean([r["seconds"] for r in won])])
    for c in range(1, CLASSES + 1):
        for style, what in (("idle", "seconds to destroy the rider"), ("careful", "seconds for the rider to destroy it")):
            got = [r for r in rows if r["kind"] == "duel" and r["sentient"] == c and r["style"] == style]
            timed = [r["duelSeconds"] for r in got if "duelSeconds" in r]
            table.append(["duel", "class %d" % c, style, len(got), what.replace("seconds", "share done in %d s" % DUEL_SECONDS),
                          len(timed) / len(got) if got else float("nan")])
            table.append(["duel", "class %d" % c, style, len(got), what, mean(timed)])
    return table


def plot(table, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    def pick(kind, metric, style=None):
        got = [t for t in table if t[0] == kind and t[4] == metric and (style is None or t[2] == style)]
        return [t[1] for t in got], [0 if math.isnan(t[5]) else t[5] for t in got]

    fig, ax = plt.subplots(2, 2, figsize=(13, 9))
    fig.suptitle("Hoverlane balance: the autopilot over every bike, the first levels and each sentient class")
    names, dist = pick("endless", "distance per minute")
    _, dia = pick("endless", "diamonds per minute")
    a = ax[0][0]
    a.bar([i - 0.2 for i in range(len(names))], dist, 0.4, label="metres a minute", color="#00c8ff")
    a2 = a.twinx()
    a2.bar([i + 0.2 for i in range(len(names))], dia, 0.4, label="diamonds a minute", color="#ff3ca0")
    a.set_xticks(range(len(names)), names)
    a.set_title("Endless, careful rider")
    a.set_ylabel("metres a minute")
    a2.set_ylabel("diamonds a minute")
    a.legend(loc="upper left")
    a2.legend(loc="upper right")
    a = ax[0][1]
    for k, style in enumerate(("careful", "idle")):
        names, rate = pick("level", "completion rate", style)
        a.bar([i + (k - 0.5) * 0.4 for i in range(len(names))], rate, 0.4, label=style)
    a.set_xticks(range(len(names)), names)
    a.set_ylim(0, 1.05)
    a.set_title("Level completion rate")
    a.legend()
    a = ax[1][0]
    for k, style in enumerate(("careful", "idle")):
        names, secs = pick("level", "seconds to complete", style)
        a.bar([i + (k - 0.5) * 0.4 for i in range(len(names))], secs, 0.4, label=style)
    a.set_xticks(range(len(names)), names)
    a.set_title("Seconds to complete a level (completed runs)")
    a.legend()
    a = ax[1][1]
    names, idle = pick("duel", "seconds to destroy the rider")
    _, careful = pick("duel", "seconds for the rider to destroy it")
    a.bar([i - 0.2 for i in range(len(names))], idle, 0.4, label="sentient destroys an idle rider", color="#ff5030")
    a.bar([i + 0.2 for i in range(len(names))], careful, 0.4, label="careful rider destroys the sentient", color="#30d080")
    a.set_xticks(range(len(names)), names)
    a.set_title("Duels: seconds (0 = not within %d s)" % DUEL_SECONDS)
    a.legend()
    fig.tight_layout()
    fig.savefig(path, dpi=90)


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    game, out_dir, jobs_n = sys.argv[2], sys.argv[3], int(sys.argv[4])
    os.makedirs(out_dir, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="hoverlane-balance.")
    try:
        save = os.path.join(scratch, "save.json")
        with open(save, "w") as f:
            json.dump({"hoverBikes": [1] * BIKES, "levelsUnlocked": LEVELS + 1}, f)
        jobs = plan(runs)
        rows = []
        with concurrent.futures.ThreadPoolExecutor(jobs_n) as pool:
            for row in pool.map(lambda j: play(game, save, j, scratch), jobs):
                rows.append(row)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    failed = [r for r in rows if str(r.get("reason", "")).startswith("failed")]
    fields = ["kind", "style", "bike", "level", "sentient", "seed", "completed", "reason", "seconds", "distance",
              "diamonds", "kills", "duelSeconds"]
    with open(os.path.join(out_dir, "runs.csv"), "w", newline="") as f:
        w = csv.DictWriter(f, fields, extrasaction="ignore", lineterminator="\n")
        w.writeheader()
        w.writerows(rows)
    table = summarise(rows)
    with open(os.path.join(out_dir, "report.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["kind", "subject", "style", "runs", "figure", "value"])
        for t in table:
            w.writerow(t[:5] + ["" if math.isnan(t[5]) else round(t[5], 3)])
    plot(table, os.path.join(out_dir, "report.png"))
    print("balance: %d runs, %d failed; %s/report.csv, report.png, runs.csv" % (len(rows), len(failed), out_dir))
    for r in failed[:5]:
        print("balance: failed:", r)
    for t in table:
        print("balance: %-8s %-9s %-8s %4d  %-40s %s" % (t[0], t[1], t[2], t[3], t[4],
                                                        "-" if math.isnan(t[5]) else "%.2f" % t[5]))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
