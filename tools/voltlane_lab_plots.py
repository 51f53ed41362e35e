"""The balance lab's plots, drawn by matplotlib from runs.csv and timeline.csv."""
import csv
from collections import defaultdict
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLORS = {"casual": "tab:blue", "default": "tab:orange", "probe": "tab:gray"}


def _rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def _quantiles(values):
    values = sorted(values)
    if not values:
        return None
    pick = lambda q: values[min(len(values) - 1, int(q * (len(values) - 1) + 0.5))]
    return pick(0.25), pick(0.5), pick(0.75)


def _band(ax, xs, samples, player, label):
    qs = [(x, _quantiles(samples[x])) for x in xs if samples.get(x)]
    if not qs:
        return
    x = [q[0] for q in qs]
    ax.plot(x, [q[1][1] for q in qs], color=COLORS.get(player), label=label, marker="o", markersize=3)
    ax.fill_between(x, [q[1][0] for q in qs], [q[1][2] for q in qs], color=COLORS.get(player), alpha=0.2)


def _save(fig, out, name):
    fig.tight_layout()
    fig.savefig(out / name, dpi=90)
    plt.close(fig)


def draw(out, levels):
    out = Path(out)
    runs = [r for r in _rows(out / "runs.csv") if r["player"] != "probe" and r["idle"] == "0"]
    timeline = [t for t in _rows(out / "timeline.csv") if t["player"] != "probe"]
    players = sorted({r["player"] for r in runs})
    xs = list(range(1, levels + 1))
    pictures = []

    per_run = defaultdict(lambda: defaultdict(lambda: {"attempts": 0, "seconds": 0.0, "won": 0}))
    for r in runs:
        level = int(r["level"])
        if level < 1:
            continue
        cell = per_run[(r["player"], r["run"])][level]
        cell["attempts"] += 1
        cell["seconds"] += float(r["gameSeconds"])
        cell["won"] += r["result"] == "won"

    fig, (a1, a2) = plt.subplots(2, 1, figsize=(10, 7), sharex=True)
    for p in players:
        attempts, seconds = defaultdict(list), defaultdict(list)
        for (player, _), table in per_run.items():
            if player != p:
                continue
            for level, cell in table.items():
                attempts[level].append(cell["attempts"])
                seconds[level].append(cell["seconds"])
        _band(a1, xs, attempts, p, p)
        _band(a2, xs, seconds, p, p)
    a1.set_ylabel("attempts per level")
    a1.axhline(3, color="red", linestyle=":", linewidth=1)
    a1.legend()
    a2.set_ylabel("game seconds per level")
    a2.axhspan(40, 120, color="green", alpha=0.08)
    a2.set_xlabel("level (median, band: middle half of the runs)")
    _save(fig, out, "attempts.png")
    pictures.append(("attempts.png", "Attempts and game time per level"))

    fig, ax = plt.subplots(figsize=(10, 3.5))
    for p in players:
        wins, tries = defaultdict(int), defaultdict(int)
        for r in runs:
            if r["player"] == p and int(r["level"]) >= 1:
                tries[int(r["level"])] += 1
                wins[int(r["level"])] += r["result"] == "won"
        ax.plot([x for x in xs if tries[x]], [wins[x] / tries[x] for x in xs if tries[x]], marker="o", markersize=3,
                color=COLORS.get(p), label=p)
    ax.set_ylim(0, 1.05)
    ax.set_ylabel("win rate per attempt")
    ax.set_xlabel("level")
    ax.legend()
    _save(fig, out, "winrate.png")
    pictures.append(("winrate.png", "Win rate per level"))

    def over_time(columns, ylabel, name, title, log=False):
        fig, axes = plt.subplots(len(columns), 1, figsize=(10, 3 * len(columns)), sharex=True, squeeze=False)
        for ax, (column, label) in zip(axes[:, 0], columns):
            for p in players:
                buckets = defaultdict(list)
                for t in timeline:
                    if t["player"] == p:
                        buckets[int(float(t["t"]) // 60)].append(float(t[column]))
                _band(ax, sorted(buckets), buckets, p, p)
            ax.set_ylabel(label)
            if log:
                ax.set_yscale("symlog")
            ax.legend()
        axes[-1, 0].set_xlabel("game minutes since the start")
        _save(fig, out, name)
        pictures.append((name, title))

    over_time([("money", "money"), ("secondCurrency", "second currency")], "", "currencies.png",
              "Money and second currency over time", log=True)
    over_time([("fireRateLevel", "FIRE RATE level"), ("healthLevel", "BASE HP level"), ("speedLevel", "SPEED level")],
              "", "upgrades.png", "Upgrade levels over time")

    fig, axes = plt.subplots(1, len(players), figsize=(10, 3.5), squeeze=False)
    for ax, p in zip(axes[0], players):
        last = {}
        for t in timeline:
            if t["player"] == p:
                last[t["run"]] = t
        if not last:
            continue
        n = len(last)
        sources = [("incomeTowers", "towers"), ("incomeEnemies", "enemies"), ("incomeLamps", "lamps")]
        totals = [sum(float(t[c]) for t in last.values()) / n for c, _ in sources]
        ax.bar([label for _, label in sources], totals, color=["tab:red", "tab:purple", "tab:olive"])
        ax.set_title(f"{p}: money earned per run, by source")
    _save(fig, out, "income.png")
    pictures.append(("income.png", "Where the money came from"))
    return pictures
