"""`scripts/balance compare A B --out DIR`: two runs of the lab on the same axes, day by day.

For each day both runs reached and each figure, the difference of the medians over the campaigns
(B less A) and a 95 % bootstrap interval of it, resampling each run's campaigns with replacement:
a difference whose interval leaves out 0 stands out of the campaigns' spread. The bootstrap is
seeded, so the same two runs always compare the same way. Writes compare.json and index.html.
"""

import argparse
import json
import os
import random
import sys

from . import summary

# The figures compared, with what a designer calls them.
COMPARED = [
    ("campaignLostShare", "waves lost (share)"),
    ("towerLeft", "tower's closest call"),
    ("wallLeft", "wall's closest call"),
    ("duration", "wave duration (s)"),
    ("moneyEnd", "money carried into the next day"),
    ("toolsEnd", "tools carried into the next day"),
    ("levelsGained", "upgrade levels gained"),
    ("waitSeconds", "wait for the next purchase (s)"),
]
RESAMPLES = 2000


class CompareError(Exception):
    pass


def say(text):
    print(f"balance compare: {text}", file=sys.stderr, flush=True)


def read_run(folder):
    """(parameters, {day: [figures of each campaign]}, summary days) of the run in `folder`."""
    path = os.path.join(folder, "summary.json")
    try:
        with open(path, encoding="utf-8") as source:
            document = json.load(source)
    except FileNotFoundError:
        raise CompareError(f"{folder} holds no run of the lab (no summary.json)") from None
    except (OSError, ValueError) as failure:
        raise CompareError(f"cannot read {path}: {failure}") from None
    per_day = {}
    for campaign in document.get("campaigns", []):
        if campaign.get("status") not in ("done", "gave up"):
            continue
        try:
            with open(os.path.join(folder, campaign["report"]), encoding="utf-8") as source:
                report = json.load(source)
        except (OSError, ValueError, KeyError) as failure:
            raise CompareError(f"cannot read campaign {campaign.get('seed')} of {folder}: {failure}") from None
        for day, figures in summary.campaign_days(report):
            per_day.setdefault(day, []).append(figures)
    return document.get("parameters", {}), per_day, document.get("days", [])


def _median(values):
    return summary.percentile(values, 0.5)


def bootstrap(a, b, generator, resamples=RESAMPLES):
    """The difference of medians (b less a) and its 95 % bootstrap interval; None without values."""
    if not a or not b:
        return None
    differences = []
    for _ in range(resamples):
        differences.append(_median([generator.choice(b) for _ in b]) - _median([generator.choice(a) for _ in a]))
    return {
        "difference": _median(b) - _median(a),
        "low": summary.percentile(differences, 0.025),
        "high": summary.percentile(differences, 0.975),
    }


def compare(a, b):
    """The comparison of two runs' per-campaign figures ({day: [figures]} each)."""
    generator = random.Random(20270104)
    days = []
    for day in sorted(set(a) & set(b)):
        entry = {"day": day, "campaigns": [len(a[day]), len(b[day])], "figures": {}}
        for name, _title in COMPARED:
            left = [figures[name] for figures in a[day] if figures[name] is not None]
            right = [figures[name] for figures in b[day] if figures[name] is not None]
            result = bootstrap(left, right, generator)
            if result is None:
                continue
            result["a"] = _median(left)
            result["b"] = _median(right)
            result["standsOut"] = result["low"] > 0 or result["high"] < 0
            entry["figures"][name] = result
        days.append(entry)
    return days


def _label(parameters, folder):
    changes = [f"{c['file']}:{c['key']}={json.dumps(c['value'])}" for c in parameters.get("set", [])]
    return ", ".join(changes) if changes else os.path.basename(os.path.normpath(folder))


def page(labels, days, parameters):
    from . import interactive
    import plotly.graph_objects as go
    charts = []
    for name, title in COMPARED:
        figure = go.Figure()
        x = [entry["day"] for entry in days if name in entry["figures"]]
        rows = [entry["figures"][name] for entry in days if name in entry["figures"]]
        if not rows:
            continue
        for side, label, colour in (("a", labels[0], interactive.COLOURS[1]), ("b", labels[1], interactive.COLOURS[0])):
            figure.add_trace(go.Scatter(x=x, y=[row[side] for row in rows], mode="lines+markers", name=label,
                                        line={"color": colour, "width": 2}))
        figure.add_trace(go.Bar(
            x=x, y=[row["difference"] for row in rows], name="B less A", yaxis="y2", opacity=0.45,
            marker_color=["#c0392b" if row["standsOut"] else "#999999" for row in rows],
            error_y={"type": "data", "symmetric": False,
                     "array": [row["high"] - row["difference"] for row in rows],
                     "arrayminus": [row["difference"] - row["low"] for row in rows]}))
        figure.update_layout(title=f"{title}: red bars stand out of the campaigns' spread", xaxis_title="day",
                             yaxis={"title": "median"},
                             yaxis2={"title": "B less A (95 % interval)", "overlaying": "y", "side": "right"})
        charts.append(interactive.figure_html(figure, x))
    standing = [(entry["day"], name, entry["figures"][name]) for entry in days for name, _t in COMPARED
                if name in entry["figures"] and entry["figures"][name]["standsOut"]]
    from html import escape
    lines = ["<!DOCTYPE html>", '<html lang="en">', "<head>", '<meta charset="utf-8">',
             "<title>Tolvane balance lab: comparison</title>", interactive.script(), "</head>",
             '<body style="font-family: sans-serif; margin: 24px auto; max-width: 1000px">',
             "<h1>Tolvane balance lab: comparison</h1>",
             f"<p>A: {escape(labels[0])} ({escape(str(parameters[0].get('campaigns')))} campaigns); "
             f"B: {escape(labels[1])} ({escape(str(parameters[1].get('campaigns')))} campaigns). "
             "<a href=\"compare.json\">compare.json</a> holds the numbers.</p>",
             "<h2>What stands out</h2>"]
    if standing:
        lines.append("<ul>")
        lines += [f"<li>day {day}: {escape(dict(COMPARED)[name])} {row['a']:.4g} → {row['b']:.4g} "
                  f"(interval {row['low']:.3g} to {row['high']:.3g})</li>" for day, name, row in standing]
        lines.append("</ul>")
    else:
        lines.append("<p>No difference stands out of the campaigns' spread.</p>")
    lines += [f"<div>{chart}</div>" for chart in charts]
    lines += ["</body>", "</html>", ""]
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(prog="scripts/balance compare",
                                     description="Puts two runs of the lab side by side, day by day.")
    parser.add_argument("a", metavar="A", help="the folder of the first run (its --out)")
    parser.add_argument("b", metavar="B", help="the folder of the second run")
    parser.add_argument("--out", required=True, metavar="DIR", help="the folder for compare.json and index.html")
    try:
        settings = parser.parse_args(argv)
    except SystemExit as stop:
        return 0 if stop.code == 0 else 2
    try:
        parameters_a, a, _ = read_run(settings.a)
        parameters_b, b, _ = read_run(settings.b)
        if not set(a) & set(b):
            raise CompareError("the two runs share no day")
        os.makedirs(settings.out, exist_ok=True)
    except (CompareError, OSError) as problem:
        say(str(problem))
        return 2
    days = compare(a, b)
    labels = [_label(parameters_a, settings.a), _label(parameters_b, settings.b)]
    document = {"a": {"folder": os.path.abspath(settings.a), "label": labels[0], "parameters": parameters_a},
                "b": {"folder": os.path.abspath(settings.b), "label": labels[1], "parameters": parameters_b},
                "resamples": RESAMPLES, "days": days}
    with open(os.path.join(settings.out, "compare.json"), "w", encoding="utf-8") as target:
        json.dump(document, target, indent=2)
        target.write("\n")
    with open(os.path.join(settings.out, "index.html"), "w", encoding="utf-8") as target:
        target.write(page(labels, days, [parameters_a, parameters_b]))
    standing = sum(1 for entry in days for row in entry["figures"].values() if row["standsOut"])
    say(f"{len(days)} days compared, {standing} differences stand out; wrote {os.path.join(settings.out, 'index.html')}")
    return 0
