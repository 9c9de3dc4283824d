"""The lab's plots, drawn with matplotlib (Debian's python3-matplotlib): every curve by day, its
median over the campaigns as a line and their spread (10th to 90th percentile) as a band around
it, so a designer sees at a glance where the campaign bites and how much luck there is in it."""

import math
import os
import textwrap
import warnings

# Drawn into files only: no window, whatever the display.
import matplotlib

matplotlib.use("Agg")
# A day with no value of a figure (the last day carries nothing into a next) is a gap, not news.
warnings.filterwarnings("ignore", message="All-NaN")
import matplotlib.pyplot as pyplot  # noqa: E402  (after the backend is chosen)
from matplotlib.ticker import MaxNLocator, PercentFormatter  # noqa: E402

RED = "#c0392b"
BLUE = "#2e6fb7"
GREEN = "#2f8f4e"
GOLD = "#c9961a"
STEEL = "#5d6d7e"
GREY = "#8a8a8a"
PURPLE = "#7d4ca3"

SPREAD_NOTE = "band: 10th to 90th percentile of the campaigns"


def _values(days, key, statistic="median", scale=1.0):
    values = []
    for entry in days:
        value = entry.get(key)
        if isinstance(value, dict):
            value = value.get(statistic)
        values.append(math.nan if value is None else value * scale)
    return values


def _day_axis(axes, days):
    numbers = [entry["day"] for entry in days]
    axes.set_xlim(min(numbers) - 0.6, max(numbers) + 0.6)
    axes.xaxis.set_major_locator(MaxNLocator(integer=True))
    axes.grid(True, axis="y", alpha=0.3)
    axes.set_axisbelow(True)


def _curve(axes, days, key, label, colour, scale=1.0, style="-"):
    """The median of `key` as a line with markers, and its spread between campaigns around it."""
    x = [entry["day"] for entry in days]
    median = _values(days, key, "median", scale)
    low = _values(days, key, "p10", scale)
    high = _values(days, key, "p90", scale)
    axes.plot(x, median, style, marker="o", markersize=4, color=colour, label=label, linewidth=2)
    if len(x) >= 3:
        axes.fill_between(x, low, high, color=colour, alpha=0.18, linewidth=0)
    else:
        # A band over one or two days is too thin to see: bars instead.
        below = [m - l if not math.isnan(m) else 0 for m, l in zip(median, low)]
        above = [h - m if not math.isnan(m) else 0 for m, h in zip(median, high)]
        axes.errorbar(x, median, yerr=[below, above], fmt="none", ecolor=colour, alpha=0.6, capsize=4)


def _finish(figure, path, title, caption):
    width, height = figure.get_size_inches()
    lines = textwrap.wrap(caption, width=int(width * 15))
    figure.suptitle(title, fontsize=14, fontweight="bold", x=0.02, ha="left")
    figure.text(0.02, 0.01, "\n".join(lines), fontsize=9, color="#444444", ha="left", va="bottom")
    figure.tight_layout(rect=(0, (0.2 + 0.17 * len(lines)) / height, 1, 0.97))
    figure.savefig(path, dpi=100)
    pyplot.close(figure)


def _panel(axes, days, curves, label, scale=1.0, log=False, percent=False):
    """One plot area: `curves` is [(key, legend, colour, line style)], each its median and spread."""
    for key, legend, colour, style in curves:
        _curve(axes, days, key, legend, colour, scale=scale, style=style)
    axes.set_ylabel(label)
    if log:
        axes.set_yscale("log")
    else:
        axes.set_ylim(bottom=0)
    if percent:
        axes.yaxis.set_major_formatter(PercentFormatter(decimals=0))
    axes.legend(loc="best", fontsize=9)
    _day_axis(axes, days)


def losses(days, path):
    figure, (top, bottom) = pyplot.subplots(2, 1, figsize=(9, 6.5), sharex=True)
    x = [entry["day"] for entry in days]
    share = _values(days, "lostShare", scale=100.0)
    low = _values(days, "campaignLostShare", "p10", 100.0)
    high = _values(days, "campaignLostShare", "p90", 100.0)
    top.bar(x, share, color=RED, alpha=0.85, width=0.7, label="waves lost, all campaigns")
    top.errorbar(x, share, yerr=[[max(s - l, 0) for s, l in zip(share, low)], [max(h - s, 0) for s, h in zip(share, high)]],
                 fmt="none", ecolor="#5a1a12", capsize=3, alpha=0.7, label="spread between campaigns")
    top.set_ylabel("waves lost")
    top.yaxis.set_major_formatter(PercentFormatter(decimals=0))
    worst = max((v for v in high + share if not math.isnan(v)), default=0.0)
    top.set_ylim(0, max(10.0, worst * 1.2))
    if worst == 0.0:
        top.text(0.5, 0.5, "no wave was lost", transform=top.transAxes, ha="center", va="center", fontsize=13,
                 color=GREEN)
    top.legend(loc="upper left", fontsize=9)
    _day_axis(top, days)
    _panel(bottom, days, [("revivals", "revivals in a campaign's day (median)", PURPLE, "-")], "revivals")
    most = max((v for v in _values(days, "revivals", "p90") if not math.isnan(v)), default=0.0)
    bottom.set_ylim(0, max(1.0, most * 1.25))
    bottom.yaxis.set_major_locator(MaxNLocator(integer=True))
    bottom.set_xlabel("day")
    _finish(figure, path, "Where the waves are lost",
            "A lost wave is fought again from the day's morning, so a hard day counts several attempts. " + SPREAD_NOTE + ".")


def durations(days, path):
    figure, axes = pyplot.subplots(figsize=(9, 5))
    axes.plot([entry["day"] for entry in days], _values(days, "healthSeconds"), "--", color=GREY,
              label="seconds of the estimated defence's damage the health was sized to")
    _panel(axes, days, [("duration", "median wave", BLUE, "-"), ("longestWave", "longest wave", BLUE, ":")],
           "game seconds")
    axes.set_ylim(0, max((v for v in _values(days, "longestWave", "p90") if not math.isnan(v)), default=1.0) * 1.45)
    axes.set_xlabel("day")
    _finish(figure, path, "How long the waves last",
            "A wave longer than its sizing means the defence hits less than its estimate (walking, misses); shorter, "
            "more (fire rate, boosts, taps). " + SPREAD_NOTE + ".")


def health(days, path):
    figure, axes = pyplot.subplots(figsize=(9, 5))
    _panel(axes, days, [("towerLeft", "tower", RED, "-"), ("wallLeft", "wall", STEEL, "-")],
           "lowest health left after a wave", scale=100.0, percent=True)
    axes.set_ylim(-3, 105)
    axes.set_xlabel("day")
    _finish(figure, path, "The day's closest call",
            "The least health the tower and the wall had left after any wave of the day; 0 % is a fall. " + SPREAD_NOTE + ".")


def holdings(days, path):
    figure, (top, bottom) = pyplot.subplots(2, 1, figsize=(9, 6.5), sharex=True)
    _panel(top, days, [("moneyEnd", "money", GOLD, "-")], "money")
    _panel(bottom, days, [("toolsEnd", "tools", STEEL, "-")], "tools")
    bottom.set_xlabel("day")
    _finish(figure, path, "What the player carries into the next day",
            "Held at the next day's start, after the day's reward and before the next day's purchases: money "
            "piling up means nothing worth buying. " + SPREAD_NOTE + ".")


def difficulty(days, path):
    figure, (top, bottom) = pyplot.subplots(2, 1, figsize=(9, 6.5), sharex=True)
    _panel(top, days, [("unitHealth", "zombie health of one level unit", RED, "-"),
                       ("dps", "defence's damage estimate per second", GREEN, "-")],
           "health, damage per second", log=True)
    _panel(bottom, days, [("unitSeconds", "seconds of the whole defence's fire per level unit", PURPLE, "-")], "seconds")
    bottom.set_xlabel("day")
    _finish(figure, path, "Zombie health against the defence's estimate",
            "Waves are sized from the estimate as they start, so health follows damage; the lower plot is their "
            "ratio. " + SPREAD_NOTE + ".")


def _palette(count):
    colours = pyplot.get_cmap("tab20").colors
    return [colours[i % len(colours)] for i in range(count)]


def upgrades(days, path):
    names = sorted({name for entry in days for name in entry["gained"]})
    figure, axes = pyplot.subplots(figsize=(10, 5.5))
    x = [entry["day"] for entry in days]
    bottom = [0.0] * len(days)
    for name, colour in zip(names, _palette(len(names))):
        heights = [entry["gained"].get(name, 0.0) for entry in days]
        axes.bar(x, heights, bottom=bottom, width=0.75, color=colour, label=name)
        bottom = [b + h for b, h in zip(bottom, heights)]
    axes.set_ylabel("levels gained (mean per campaign)")
    axes.set_xlabel("day")
    _day_axis(axes, days)
    if names:
        axes.legend(loc="upper left", bbox_to_anchor=(1.01, 1.0), fontsize=9, frameon=False)
    _finish(figure, path, "Upgrades bought each day",
            "Levels gained, mean over the campaigns that played the day: bought, through an advert, or given by "
            "the tutorial.")


def first_bought(first, path):
    names = list(first)
    figure, axes = pyplot.subplots(figsize=(9, max(2.5, 0.42 * len(names) + 1.6)))
    for row, name in enumerate(names):
        entry = first[name]
        axes.plot([entry["min"], entry["max"]], [row, row], color=BLUE, alpha=0.45, linewidth=6,
                  solid_capstyle="round", label="earliest to latest campaign" if row == 0 else None)
        axes.plot([entry["median"]], [row], "o", color=BLUE, markersize=8, label="median" if row == 0 else None)
        axes.annotate(f"{entry['campaigns']} campaign{'s' if entry['campaigns'] != 1 else ''}",
                      (entry["max"], row), xytext=(10, 0), textcoords="offset points", va="center", fontsize=8,
                      color="#555555")
    axes.set_yticks(range(len(names)), names)
    axes.invert_yaxis()
    axes.set_xlabel("day")
    axes.xaxis.set_major_locator(MaxNLocator(integer=True))
    if names:
        low = min(first[name]["min"] for name in names)
        high = max(first[name]["max"] for name in names)
        axes.set_xlim(low - 0.6, high + 1.4)
        axes.legend(loc="lower right", bbox_to_anchor=(1.0, 1.0), ncol=2, fontsize=9, frameon=False)
    axes.grid(True, axis="x", alpha=0.3)
    _finish(figure, path, "The day each upgrade is first bought",
            "Among the campaigns that gained a level of it at all (bought, through an advert, or the tutorial's gift).")


# (file, title, drawing) of every plot by day, in the order the page shows them.
PLOTS = [
    ("losses.png", "Where the waves are lost", losses),
    ("health.png", "The day's closest call", health),
    ("durations.png", "How long the waves last", durations),
    ("difficulty.png", "Zombie health against the defence's estimate", difficulty),
    ("holdings.png", "Money and tools held", holdings),
    ("upgrades.png", "Upgrades bought each day", upgrades),
]


def draw(summary, folder):
    """Draws every plot of `summary` into `folder`; returns [(file name, title)] in page order."""
    drawn = []
    days = summary["days"]
    if days:
        for name, title, plot in PLOTS:
            plot(days, os.path.join(folder, name))
            drawn.append((name, title))
    if summary["firstBought"]:
        first_bought(summary["firstBought"], os.path.join(folder, "first-bought.png"))
        drawn.append(("first-bought.png", "The day each upgrade is first bought"))
    return drawn
