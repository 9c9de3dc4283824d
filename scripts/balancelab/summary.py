"""The arithmetic of the balance lab: many campaigns' wave reports turned into one entry per day.

A wave report is what `tolvane --autoplay --report FILE` writes: {"player": ..., "waves": [...]},
one object per wave fought, lost attempts included (a lost day is fought again from its morning).

Every figure of a day is first worked out per campaign (its share of waves lost that day, its
median wave duration, its closest call, what it held when the day's last wave ended...), and the
day then gives the median and the spread of those values over the campaigns that reached it: the
10th and 90th percentiles (linear between the nearest values) and the extremes. So a band on a
plot is the spread between campaigns, not between the waves of one campaign.

Plain Python: nothing here needs a plotting or numeric library, so the tests run anywhere.
"""

import csv
import math

# The figures of one campaign's day, in the order the CSV gives them, with what they mean.
FIGURES = [
    ("campaignLostShare", "share of the campaign's waves of the day that were lost (0 to 1)"),
    ("revivals", "waves in which the tower was revived"),
    ("duration", "median wave duration, game seconds"),
    ("longestWave", "longest wave, game seconds"),
    ("healthSeconds", "median seconds of the defence's damage the waves' health was sized to"),
    ("towerLeft", "lowest share of the tower's health left after a wave (0 to 1; 0: it fell)"),
    ("wallLeft", "lowest share of the wall's health left after a wave (0 to 1)"),
    ("money", "money held when the day's last wave ended, before its reward"),
    ("tools", "tools held when the day's last wave ended, before its reward"),
    ("unitHealth", "median health of one zombie level unit"),
    ("dps", "median damage per second of the defence's estimate (shooters)"),
    ("unitSeconds", "median seconds the estimated defence needs for one level unit (unit health / dps)"),
    ("levelsGained", "upgrade levels gained that day, all upgrades"),
]

STATISTICS = ("median", "p10", "p90", "min", "max")


def percentile(values, share):
    """The value below which `share` (0 to 1) of `values` lie, linear between the nearest two.

    None for no values.
    """
    ordered = sorted(values)
    if not ordered:
        return None
    at = (len(ordered) - 1) * share
    low = math.floor(at)
    high = math.ceil(at)
    return ordered[low] + (ordered[high] - ordered[low]) * (at - low)


def spread(values):
    """Median, 10th and 90th percentiles and extremes of `values` (None when there are none)."""
    values = [value for value in values if value is not None]
    if not values:
        return {name: None for name in STATISTICS}
    return {
        "median": percentile(values, 0.5),
        "p10": percentile(values, 0.1),
        "p90": percentile(values, 0.9),
        "min": min(values),
        "max": max(values),
    }


def _shares(waves, left, most):
    """The share of `left` in `most` after each wave that has the structure (a `most` above 0)."""
    return [wave[left] / wave[most] for wave in waves if wave[most] > 0]


def campaign_day(waves):
    """The figures of one campaign's day from the waves it fought that day (at least one)."""
    durations = [wave["duration"] for wave in waves]
    units = [wave["baseMaxHealth"] for wave in waves]
    dps = [wave.get("dps", 0.0) for wave in waves]
    unit_seconds = [wave["baseMaxHealth"] / wave["dps"] for wave in waves if wave.get("dps", 0) > 0]
    towers = _shares(waves, "towerHealth", "towerMaxHealth")
    walls = _shares(waves, "barrierHealth", "barrierMaxHealth")
    gained = {}
    for wave in waves:
        for name, levels in wave.get("gained", {}).items():
            gained[name] = gained.get(name, 0) + levels
    last = waves[-1]
    return {
        "waves": len(waves),
        "wavesLost": sum(1 for wave in waves if wave["result"] == "lost"),
        "campaignLostShare": sum(1 for wave in waves if wave["result"] == "lost") / len(waves),
        "revivals": sum(1 for wave in waves if wave.get("revived")),
        "duration": percentile(durations, 0.5),
        "longestWave": max(durations),
        "healthSeconds": percentile([wave["healthSeconds"] for wave in waves], 0.5),
        "towerLeft": min(towers) if towers else None,
        "wallLeft": min(walls) if walls else None,
        "money": last["after"]["money"],
        "tools": last["after"]["tools"],
        "unitHealth": percentile(units, 0.5),
        "dps": percentile(dps, 0.5),
        "unitSeconds": percentile(unit_seconds, 0.5),
        "levelsGained": sum(gained.values()),
        "gained": gained,
    }


def waves_by_day(report):
    """A campaign's waves grouped by day, days in order, each day's waves in the order fought."""
    days = {}
    for wave in report.get("waves", []):
        days.setdefault(wave["day"], []).append(wave)
    return dict(sorted(days.items()))


def summarise(reports):
    """The lab's summary of `reports`, a list of (seed, wave report) of the campaigns to count.

    Returns {"days": [...], "firstBought": {...}}: one entry per day some campaign fought, with
    "day", "campaigns" (that fought it), "waves" and "wavesLost" (all campaigns together),
    "lostShare" (their ratio), every figure of FIGURES as its spread between campaigns, and
    "gained" (levels gained per upgrade, mean over those campaigns; every upgrade any campaign
    gained a level of, 0 where none did that day); and for every upgrade some
    campaign gained a level of, the spread of the day it first did, over the campaigns that did.
    """
    per_day = {}
    first_gained = {}
    for _seed, report in reports:
        first_here = {}
        for day, waves in waves_by_day(report).items():
            figures = campaign_day(waves)
            per_day.setdefault(day, []).append(figures)
            for name in figures["gained"]:
                first_here.setdefault(name, day)
        for name, day in first_here.items():
            first_gained.setdefault(name, []).append(day)

    days = []
    for day, campaigns in sorted(per_day.items()):
        waves = sum(figures["waves"] for figures in campaigns)
        lost = sum(figures["wavesLost"] for figures in campaigns)
        entry = {
            "day": day,
            "campaigns": len(campaigns),
            "waves": waves,
            "wavesLost": lost,
            "lostShare": lost / waves,
        }
        for name, _meaning in FIGURES:
            entry[name] = spread([figures[name] for figures in campaigns])
        entry["gained"] = {
            name: sum(figures["gained"].get(name, 0) for figures in campaigns) / len(campaigns)
            for name in sorted(first_gained)
        }
        days.append(entry)

    first_bought = {}
    for name, firsts in sorted(first_gained.items(), key=lambda item: (percentile(item[1], 0.5), item[0])):
        first_bought[name] = {**spread(firsts), "campaigns": len(firsts)}
    return {"days": days, "firstBought": first_bought}


def csv_columns(summary):
    """The CSV's columns: the day's counts, each figure's statistics, each upgrade's mean levels."""
    columns = ["day", "campaigns", "waves", "wavesLost", "lostShare"]
    for name, _meaning in FIGURES:
        columns += [f"{name}.{statistic}" for statistic in STATISTICS]
    upgrades = sorted({name for entry in summary["days"] for name in entry["gained"]})
    columns += [f"gained.{name}" for name in upgrades]
    return columns


def csv_rows(summary):
    """One dictionary per day, keyed by csv_columns(); absent values are empty."""
    rows = []
    for entry in summary["days"]:
        row = {}
        for column in csv_columns(summary):
            key, _, inner = column.partition(".")
            value = entry.get(key)
            if inner:
                value = (value or {}).get(inner)
            row[column] = "" if value is None else _tidy(value)
        rows.append(row)
    return rows


def write_csv(summary, path):
    with open(path, "w", newline="", encoding="utf-8") as out:
        writer = csv.DictWriter(out, fieldnames=csv_columns(summary))
        writer.writeheader()
        writer.writerows(csv_rows(summary))


def _tidy(value):
    """Numbers as a spreadsheet reads them: whole numbers plainly, others to four decimals."""
    if isinstance(value, float):
        return str(int(value)) if value.is_integer() else f"{value:.4f}".rstrip("0")
    return str(value)
