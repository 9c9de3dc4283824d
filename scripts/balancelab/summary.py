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
    ("moneyStart", "money held when the day's first wave started"),
    ("moneyEnd", "money carried into the next day: after the day's reward, before the next day's purchases"),
    ("toolsStart", "tools held when the day's first wave started"),
    ("toolsEnd", "tools carried into the next day: after the day's reward, before the next day's preparation"),
    ("unitHealth", "median health of one zombie level unit"),
    ("dps", "median damage per second of the defence's estimate (shooters)"),
    ("unitSeconds", "median seconds the estimated defence needs for one level unit (unit health / dps)"),
    ("levelsGained", "upgrade levels gained that day, all upgrades"),
    ("adverts", "adverts shown that day (rewarded and interstitial)"),
    ("blockedByDayCap", "upgrades the player could pay for that the day's cap held back"),
    ("waitSeconds", "median seconds, at a wave's start, until the cheapest purchase is affordable at the "
                    "wave's income"),
]

# A day's four waves, by their place in the day.
TIMES_OF_DAY = ("morning", "noon", "evening", "night")
# The kinds of defence the ledger tells apart, in the order the plots stack them.
DAMAGE_SOURCES = ("soldiers", "turrets", "commander", "mines", "molotov")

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


def time_of_day(wave):
    return TIMES_OF_DAY[(wave["waveLevel"] - 1) % 4]


def _added(tables):
    """The tables ({key: number}) added up key by key."""
    total = {}
    for table in tables:
        for key, value in table.items():
            total[key] = total.get(key, 0) + value
    return total


def _currency(waves, kind, currency):
    return _added(wave.get(kind, {}).get(currency, {}) for wave in waves)


def _wait_seconds(wave):
    """Seconds, at the wave's start, until the cheapest purchase on offer is affordable at the
    money the wave earned per second; None when nothing is on offer or nothing was earned."""
    cheapest = wave.get("cheapestMoneyPurchase", -1)
    if cheapest is None or cheapest < 0:
        return None
    short = cheapest - wave["before"]["money"]
    if short <= 0:
        return 0.0
    earned = sum(wave.get("earned", {}).get("money", {}).values())
    return short * wave["duration"] / earned if earned > 0 and wave["duration"] > 0 else None


def carried(next_waves, currency):
    """What a day handed on to the next, seen at the next day's first wave: its holdings at the
    start, with what it spent before that added back."""
    if not next_waves:
        return None
    first = next_waves[0]
    spent = sum(first.get("beforeStart", {}).get("spent", {}).get(currency, {}).values())
    return first["before"][currency] + spent


def campaign_day(waves, next_waves=None):
    """The figures of one campaign's day from the waves it fought that day (at least one), and
    the waves of its next day (None or empty for its last day)."""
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
    damage = _added(wave.get("damage", {}) for wave in waves)
    dealt = sum(damage.values())
    blocked = {name for wave in waves for name in wave.get("blockedByDayCap", [])}
    by_time = {}
    for name in TIMES_OF_DAY:
        fought = [wave for wave in waves if time_of_day(wave) == name]
        by_time[name] = {
            "waves": len(fought),
            "wavesLost": sum(1 for wave in fought if wave["result"] == "lost"),
            "duration": percentile([wave["duration"] for wave in fought], 0.5),
        }
    first = waves[0]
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
        "moneyStart": first["before"]["money"],
        "moneyEnd": carried(next_waves, "money"),
        "toolsStart": first["before"]["tools"],
        "toolsEnd": carried(next_waves, "tools"),
        "unitHealth": percentile(units, 0.5),
        "dps": percentile(dps, 0.5),
        "unitSeconds": percentile(unit_seconds, 0.5),
        "levelsGained": sum(gained.values()),
        "gained": gained,
        "adverts": sum(sum(wave.get("adverts", {}).values()) for wave in waves),
        "blockedByDayCap": len(blocked),
        "waitSeconds": percentile([w for w in map(_wait_seconds, waves) if w is not None], 0.5),
        "damageShare": {source: amount / dealt for source, amount in damage.items()} if dealt else {},
        "kills": _added(wave.get("killsBy", {}) for wave in waves),
        "moneyEarned": _currency(waves, "earned", "money"),
        "toolsEarned": _currency(waves, "earned", "tools"),
        "moneySpent": _currency(waves, "spent", "money"),
        "toolsSpent": _currency(waves, "spent", "tools"),
        "byTimeOfDay": by_time,
    }


def waves_by_day(report):
    """A campaign's waves grouped by day, days in order, each day's waves in the order fought."""
    days = {}
    for wave in report.get("waves", []):
        days.setdefault(wave["day"], []).append(wave)
    return dict(sorted(days.items()))


def campaign_days(report):
    """(day, figures of campaign_day) for every day of a campaign's report, in order: each day
    read with the waves of the day after it, when the campaign played that day."""
    ordered = list(waves_by_day(report).items())
    for index, (day, waves) in enumerate(ordered):
        following = ordered[index + 1] if index + 1 < len(ordered) else None
        yield day, campaign_day(waves, following[1] if following and following[0] == day + 1 else None)


def summarise(reports):
    """The lab's summary of `reports`, a list of (seed, wave report) of the campaigns to count.

    Returns {"days": [...], "firstBought": {...}}: one entry per day some campaign fought, with
    "day", "campaigns" (that fought it), "waves" and "wavesLost" (all campaigns together),
    "lostShare" (their ratio), every figure of FIGURES as its spread between campaigns,
    "gained" (levels gained per upgrade, mean over those campaigns; every upgrade any campaign
    gained a level of, 0 where none did that day), "damageShare" (the share of the day's damage
    each kind of defence dealt) and "kills" by kind, "moneyEarned" and "toolsEarned" by source,
    "moneySpent" and "toolsSpent" by purchase (each the mean over the campaigns), and
    "byTimeOfDay" (waves, losses and the spread of durations of the mornings, noons, evenings and
    nights); and for every upgrade some
    campaign gained a level of, the spread of the day it first did, over the campaigns that did.
    """
    per_day = {}
    first_gained = {}
    for _seed, report in reports:
        first_here = {}
        for day, figures in campaign_days(report):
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
        for name in ("damageShare", "kills", "moneyEarned", "toolsEarned", "moneySpent", "toolsSpent"):
            entry[name] = _mean_tables([figures[name] for figures in campaigns])
        entry["byTimeOfDay"] = {}
        for name in TIMES_OF_DAY:
            parts = [figures["byTimeOfDay"][name] for figures in campaigns]
            fought = sum(part["waves"] for part in parts)
            lost = sum(part["wavesLost"] for part in parts)
            entry["byTimeOfDay"][name] = {
                "waves": fought,
                "wavesLost": lost,
                "lostShare": lost / fought if fought else None,
                "duration": spread([part["duration"] for part in parts]),
            }
        days.append(entry)

    first_bought = {}
    for name, firsts in sorted(first_gained.items(), key=lambda item: (percentile(item[1], 0.5), item[0])):
        first_bought[name] = {**spread(firsts), "campaigns": len(firsts)}
    return {"days": days, "firstBought": first_bought}


def _mean_tables(tables):
    """The mean of each key over `tables` ({key: number} each, a missing key counting 0)."""
    keys = sorted({key for table in tables for key in table})
    return {key: sum(table.get(key, 0) for table in tables) / len(tables) for key in keys} if tables else {}


def csv_columns(summary):
    """The CSV's columns: the day's counts, each figure's statistics, each upgrade's mean levels."""
    columns = ["day", "campaigns", "waves", "wavesLost", "lostShare"]
    for name, _meaning in FIGURES:
        columns += [f"{name}.{statistic}" for statistic in STATISTICS]
    upgrades = sorted({name for entry in summary["days"] for name in entry["gained"]})
    columns += [f"gained.{name}" for name in upgrades]
    for table in ("damageShare", "moneyEarned", "toolsEarned"):
        keys = sorted({key for entry in summary["days"] for key in entry.get(table, {})})
        columns += [f"{table}.{key}" for key in keys]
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
