"""The lab's index.html: the run's parameters, how each campaign ended, and the plots, in one page
that opens from the output folder without a server."""

import html
import os

STYLE = """
body { font-family: sans-serif; margin: 24px auto; max-width: 1000px; color: #222; }
h1 { margin-bottom: 4px; }
table { border-collapse: collapse; margin: 8px 0 20px; }
th, td { border-bottom: 1px solid #ddd; padding: 4px 12px 4px 0; text-align: left; }
td.number { text-align: right; }
.failed { color: #b03020; font-weight: bold; }
.gave-up { color: #a06000; font-weight: bold; }
figure { margin: 28px 0; }
figure img { max-width: 100%; border: 1px solid #eee; }
"""


def _cell(value, number=False):
    text = "" if value is None else html.escape(str(value))
    return f'<td class="number">{text}</td>' if number else f"<td>{text}</td>"


def _link(path, text):
    return f'<a href="{html.escape(path.replace(os.sep, "/"), quote=True)}">{html.escape(text)}</a>'


def _head(title, charts):
    from . import interactive
    lines = ["<!DOCTYPE html>", '<html lang="en">', "<head>", '<meta charset="utf-8">',
             f"<title>{html.escape(title)}</title>", f"<style>{STYLE}</style>"]
    if charts:
        lines.append(interactive.script())
    return lines + ["</head>", "<body>"]


def render(parameters, campaigns, plots, charts=()):
    """The page's HTML. `parameters`: [(name, value)]; `campaigns`: as in summary.json;
    `plots`: [(file name, title)]; `charts`: the interactive charts' HTML."""
    lines = _head("Tolvane balance lab", charts) + [
             "<h1>Tolvane balance lab</h1>",
             f"<p>{_link('summary.json', 'summary.json')} and {_link('summary.csv', 'summary.csv')} hold the "
             "numbers behind the plots, one entry per day.</p>",
             "<h2>The run</h2>", "<table>"]
    for name, value in parameters:
        lines.append(f"<tr><th>{html.escape(name)}</th>{_cell(value)}</tr>")
    lines.append("</table>")

    failed = [c for c in campaigns if c["status"] == "failed"]
    gave_up = [c for c in campaigns if c["status"] == "gave up"]
    lines.append("<h2>Campaigns</h2>")
    if failed:
        lines.append(f'<p class="failed">{len(failed)} of {len(campaigns)} campaigns failed; the plots leave '
                     "them out.</p>")
    if gave_up:
        lines.append(f'<p class="gave-up">{len(gave_up)} of {len(campaigns)} campaigns gave up on a day lost '
                     "too often; the plots count their waves up to there.</p>")
    lines.append("<table><tr><th>seed</th><th>ended</th><th>days</th><th>files</th><th>why</th></tr>")
    for campaign in campaigns:
        status_class = {"failed": ' class="failed"', "gave up": ' class="gave-up"'}.get(campaign["status"], "")
        status = f'<td{status_class}>{html.escape(campaign["status"])}</td>'
        files = _link(campaign["report"], "report") + " " + _link(campaign["log"], "log")
        days = f"{campaign['days']:g}"
        lines.append(f"<tr>{_cell(campaign['seed'], True)}{status}{_cell(days, True)}"
                     f"<td>{files}</td>{_cell(campaign['message'])}</tr>")
    lines.append("</table>")

    if not plots:
        lines.append("<p>No campaign played a wave: there is nothing to plot.</p>")
    if charts:
        lines.append("<h2>Curves</h2><p>Hover for values; click a legend entry to hide or show it. Faint "
                     "points rest on fewer campaigns.</p>")
        lines += [f'<div class="chart">{chart}</div>' for chart in charts]
        lines.append("<h2>Plots for reports</h2>")
    for file_name, title in plots:
        lines += ["<figure>", f'<img src="{html.escape(file_name, quote=True)}" alt="{html.escape(title, quote=True)}">',
                  "</figure>"]
    lines += ["</body>", "</html>", ""]
    return "\n".join(lines)


def render_sweep(sweep, arms, charts):
    """A sweep's page: what was swept, a link to each arm's own page, and every curve once per
    value. `arms`: [(page path, name)]."""
    lines = _head("Tolvane balance lab: sweep", charts) + [
        "<h1>Tolvane balance lab: sweep</h1>",
        f"<p>{html.escape(sweep['file'])}:{html.escape(sweep['key'])} took the values "
        f"{html.escape(', '.join(str(value) for value in sweep['values']))}; "
        f"{_link('sweep.json', 'sweep.json')} holds each arm's days.</p>",
        "<ul>"]
    lines += [f"<li>{_link(path, name)}</li>" for path, name in arms]
    lines.append("</ul>")
    lines += [f'<div class="chart">{chart}</div>' for chart in charts]
    lines += ["</body>", "</html>", ""]
    return "\n".join(lines)
