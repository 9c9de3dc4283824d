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


def render(parameters, campaigns, plots):
    """The page's HTML. `parameters`: [(name, value)]; `campaigns`: as in summary.json;
    `plots`: [(file name, title)]."""
    lines = ["<!DOCTYPE html>", '<html lang="en">', "<head>", '<meta charset="utf-8">',
             "<title>Tolvane balance lab</title>", f"<style>{STYLE}</style>", "</head>", "<body>",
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
    for file_name, title in plots:
        lines += ["<figure>", f'<img src="{html.escape(file_name, quote=True)}" alt="{html.escape(title, quote=True)}">',
                  "</figure>"]
    lines += ["</body>", "</html>", ""]
    return "\n".join(lines)
