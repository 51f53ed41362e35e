"""The balance lab's plots, drawn by matplotlib from runs.csv and timeline.csv: what a designer
reads to see a curve. Each figure names its sample; the wraps of the scenes and the level where
the towers' multiplier stops growing are marked on every per-level figure."""
import csv
import math
from collections import defaultdict
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

COLORS = {"casual": "tab:blue", "careless": "tab:red", "sharp": "tab:green", "default": "tab:orange",
          "probe": "tab:gray"}
TRY_COLORS = ["tab:green", "tab:olive", "tab:orange", "tab:red"]
WRAP, MULTIPLIER_CAP, PEAKS = 5, 10, (10, 15, 20, 25, 30)
MAX_UPGRADE_LEVEL = 30


def _rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def _quantiles(values):
    values = sorted(values)
    if not values:
        return None
    pick = lambda q: values[min(len(values) - 1, int(q * (len(values) - 1) + 0.5))]
    return pick(0.25), pick(0.5), pick(0.75)


def _wilson(k, n, z=1.96):
    """The 95 % confidence interval of a share k / n."""
    if n == 0:
        return 0.0, 1.0
    p = k / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return max(0.0, centre - half), min(1.0, centre + half)


def _marks(ax, levels):
    for wrap in range(WRAP, levels, WRAP):
        ax.axvline(wrap + 0.5, color="0.8", linewidth=0.8, zorder=0)
    if MULTIPLIER_CAP <= levels:
        ax.axvline(MULTIPLIER_CAP, color="tab:purple", linestyle=":", linewidth=1, zorder=0)
    ax.set_xticks(range(1, levels + 1))
    ax.tick_params(axis="x", labelsize=7)


def _save(fig, out, name, sample):
    fig.text(0.01, 0.005, f"sample: {sample}; grey lines: the scenes wrap; purple: the towers' multiplier cap",
             fontsize=7, color="0.3")
    fig.tight_layout(rect=(0, 0.03, 1, 1))
    fig.savefig(out / name, dpi=90)
    plt.close(fig)


def _per_run(runs):
    """(model, run) -> level -> [won?, game seconds, waiting seconds, row] for every real try."""
    table = defaultdict(lambda: defaultdict(list))
    for r in runs:
        level = int(r["level"])
        if level >= 1 and r["idle"] == "0":
            table[(r["player"], r["run"])][level].append(r)
    return table


def draw(out, levels, sample=""):
    out = Path(out)
    runs = _rows(out / "runs.csv")
    timeline = _rows(out / "timeline.csv")
    table = _per_run(runs)
    models = [m for m in ("casual", "careless", "sharp", "default") if any(k[0] == m for k in table)]
    xs = list(range(1, levels + 1))
    pictures = []

    # Tries per level, stacked: won on try 1, 2, 3, 4 or later, or never.
    if models:
        fig, axes = plt.subplots(len(models), 1, figsize=(10, 2.6 * len(models)), sharex=True, squeeze=False)
        for ax, model in zip(axes[:, 0], models):
            keys = [k for k in table if k[0] == model]
            bottom = [0.0] * len(xs)
            for i, label in enumerate(["try 1", "try 2", "try 3", "try 4+"]):
                heights = []
                for level in xs:
                    n = k = 0
                    for key in keys:
                        tries = table[key][level]
                        if not tries:
                            continue
                        n += 1
                        won = next((j for j, t in enumerate(tries) if t["result"] == "won"), None)
                        k += won is not None and (won == i if i < 3 else won >= 3)
                    heights.append(k / n if n else 0)
                ax.bar(xs, heights, bottom=bottom, color=TRY_COLORS[i], label=f"won on {label}")
                bottom = [b + h for b, h in zip(bottom, heights)]
            ax.set_ylabel(f"{model}\nshare of runs")
            ax.set_ylim(0, 1)
            _marks(ax, levels)
        axes[0, 0].legend(fontsize=7, ncol=4, loc="lower left")
        axes[0, 0].set_title("Which try won each level")
        axes[-1, 0].set_xlabel("level")
        _save(fig, out, "tries.png", sample)
        pictures.append(("tries.png", "Which try won each level"))

    # First-try win rate per level with a 95 % band; the targets behind it.
    fig, ax = plt.subplots(figsize=(10, 4.2))
    for level in xs:
        if level <= 3:
            ax.plot([level - 0.4, level + 0.4], [0.9, 0.9], color="k", linewidth=1)
        elif level <= 5:
            ax.plot([level - 0.4, level + 0.4], [0.7, 0.7], color="k", linewidth=1)
        elif level in PEAKS:
            ax.fill_between([level - 0.4, level + 0.4], 0.35, 0.75, color="0.85")
        else:
            ax.plot([level - 0.4, level + 0.4], [0.75, 0.75], color="k", linewidth=1)
    for model in models:
        keys = [k for k in table if k[0] == model]
        rate, lo, hi, at = [], [], [], []
        for level in xs:
            cells = [table[k][level] for k in keys if table[k][level]]
            if not cells:
                continue
            k = sum(c[0]["result"] == "won" for c in cells)
            a, b = _wilson(k, len(cells))
            at.append(level), rate.append(k / len(cells)), lo.append(a), hi.append(b)
        ax.plot(at, rate, marker="o", markersize=3, color=COLORS.get(model), label=model)
        ax.fill_between(at, lo, hi, color=COLORS.get(model), alpha=0.15)
    ax.set_ylim(0, 1.02)
    ax.set_ylabel("won on the first try")
    ax.set_xlabel("level (targets: black lines, grey boxes for the peaks)")
    ax.set_title("First-try win rate per level, with its 95 % confidence band")
    ax.legend(fontsize=8)
    _marks(ax, levels)
    _save(fig, out, "firsttry.png", sample)
    pictures.append(("firsttry.png", "First-try win rate per level"))

    # The winning try's time against the 40-120 s band.
    fig, ax = plt.subplots(figsize=(10, 4))
    ax.axhspan(40, 120, color="tab:green", alpha=0.1)
    for model in models:
        samples = defaultdict(list)
        for key in (k for k in table if k[0] == model):
            for level in xs:
                won = [float(t["gameSeconds"]) for t in table[key][level] if t["result"] == "won"]
                if won:
                    samples[level].append(won[0])
        qs = [(l, _quantiles(samples[l])) for l in xs if samples[l]]
        ax.plot([q[0] for q in qs], [q[1][1] for q in qs], marker="o", markersize=3, color=COLORS.get(model),
                label=model)
        ax.fill_between([q[0] for q in qs], [q[1][0] for q in qs], [q[1][2] for q in qs], color=COLORS.get(model),
                        alpha=0.15)
    ax.set_ylabel("game seconds of the winning try\n(median, quartiles)")
    ax.set_xlabel("level")
    ax.set_title("The winning try's time (target: 40-120 s)")
    ax.legend(fontsize=8)
    _marks(ax, levels)
    _save(fig, out, "wintime.png", sample)
    pictures.append(("wintime.png", "The winning try's time"))

    # Waiting: the share of try time in gaps over 5 s with nothing affordable.
    fig, ax = plt.subplots(figsize=(10, 3.5))
    ax.axhline(0.25, color="k", linewidth=1)
    for model in models:
        share = []
        for level in xs:
            tries = [t for k in table if k[0] == model for t in table[k][level]]
            spent = sum(float(t["gameSeconds"]) for t in tries)
            share.append(sum(float(t["waitSeconds"]) for t in tries) / spent if spent else 0)
        ax.plot(xs, share, marker="o", markersize=3, color=COLORS.get(model), label=model)
    ax.set_ylim(0, 1)
    ax.set_ylabel("share of try time waiting")
    ax.set_xlabel("level")
    ax.set_title("Waiting with nothing affordable to buy, merge or dock (target: at most 25 %)")
    ax.legend(fontsize=8)
    _marks(ax, levels)
    _save(fig, out, "waiting.png", sample)
    pictures.append(("waiting.png", "Waiting per level"))

    # Both currencies against the next prices, by level (casual player).
    fig, (a1, a2) = plt.subplots(2, 1, figsize=(10, 6.5), sharex=True)
    money, battery = defaultdict(list), defaultdict(list)
    for t in timeline:
        if t["player"] == "casual" and int(t["level"]) >= 1:
            money[int(t["level"])].append(float(t["money"]))
            battery[int(t["level"])].append(float(t["batteryPrice"]))
    at = [l for l in xs if money[l]]
    a1.plot(at, [_quantiles(money[l])[1] for l in at], marker="o", markersize=3, label="money (median over the try)")
    a1.fill_between(at, [_quantiles(money[l])[0] for l in at], [_quantiles(money[l])[2] for l in at], alpha=0.2)
    a1.plot(at, [_quantiles(battery[l])[1] for l in at], color="k", linestyle="--", label="the next battery's price")
    a1.set_yscale("symlog", linthresh=100)
    a1.set_ylabel("money")
    a1.legend(fontsize=8)
    a1.set_title("Casual player: money against the shop, second currency against the next upgrade")
    stock, price = defaultdict(list), defaultdict(list)
    for key in (k for k in table if k[0] == "casual"):
        for level in xs:
            if table[key][level]:
                first = table[key][level][0]
                stock[level].append(float(first["secondAtPlay"]))
                price[level].append(float(first["nextUpgradePrice"]))
    at = [l for l in xs if stock[l]]
    a2.plot(at, [_quantiles(stock[l])[1] for l in at], marker="o", markersize=3, color="tab:purple",
            label="second currency left at PLAY (median)")
    a2.plot(at, [_quantiles(price[l])[1] for l in at], color="k", linestyle="--", label="the next upgrade's price")
    a2.plot(at, [3 * _quantiles(price[l])[1] for l in at], color="k", linestyle=":", label="3 x that price")
    a2.set_yscale("symlog", linthresh=10)
    a2.set_ylabel("second currency")
    a2.set_xlabel("level")
    a2.legend(fontsize=8)
    for ax in (a1, a2):
        _marks(ax, levels)
    _save(fig, out, "currencies.png", sample)
    pictures.append(("currencies.png", "Both currencies against the next prices"))

    # Upgrade levels by level (casual player, at the end of the level's last try).
    fig, ax = plt.subplots(figsize=(10, 3.5))
    for column, label in (("fireRateLevel", "fire rate"), ("healthLevel", "base health"), ("speedLevel", "speed")):
        samples = defaultdict(list)
        for key in (k for k in table if k[0] == "casual"):
            for level in xs:
                if table[key][level]:
                    samples[level].append(float(table[key][level][-1][column]))
        at = [l for l in xs if samples[l]]
        ax.plot(at, [_quantiles(samples[l])[1] for l in at], marker="o", markersize=3, label=label)
    ax.axhline(MAX_UPGRADE_LEVEL, color="k", linewidth=1)
    ax.set_ylabel("upgrade level (median)")
    ax.set_xlabel("level")
    ax.set_title(f"Casual player: upgrade levels by level (top: {MAX_UPGRADE_LEVEL})")
    ax.legend(fontsize=8)
    _marks(ax, levels)
    _save(fig, out, "upgrades.png", sample)
    pictures.append(("upgrades.png", "Upgrade levels by level"))

    # The stalled players: share still going at each level after they stopped growing.
    stalled = sorted({k[0] for k in table if k[0].startswith("stalled-")}, key=lambda m: int(m.split("-")[1]))
    if stalled:
        fig, ax = plt.subplots(figsize=(10, 3.5))
        for model in stalled:
            n = int(model.split("-")[1])
            keys = [k for k in table if k[0] == model]
            span = list(range(n, min(n + 3, levels) + 1))
            going = []
            for level in span:
                alive = sum(1 for k in keys if all(any(t["result"] == "won" for t in table[k][l][:3])
                                                   for l in range(n + 1, level + 1)))
                going.append(alive / len(keys))
            ax.plot(span, going, marker="o", label=f"stopped growing after level {n} ({len(keys)} runs)")
        ax.axhline(0.05, color="k", linewidth=1)
        ax.set_ylim(0, 1.02)
        ax.set_ylabel("share of runs still winning")
        ax.set_xlabel("level (target: at most 5 % still winning 3 levels on)")
        ax.set_title("Players who stop buying and merging and only press PLAY")
        ax.legend(fontsize=8)
        _marks(ax, levels)
        _save(fig, out, "stalled.png", sample)
        pictures.append(("stalled.png", "Players who stop growing"))
    return pictures
