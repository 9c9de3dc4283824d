"""The interactive charts of the lab's pages, with Plotly (Debian's python3-plotly): values on
hover, and each arm (a sweep's value) or source switched on and off from the legend. The page
embeds Plotly's JavaScript once, so it opens offline.

Days that rest on few campaigns are drawn faint: a point's opacity is the share of the run's
campaigns that reached the day (at least a fifth)."""

import plotly.graph_objects as go
import plotly.io
import plotly.offline

from . import summary

COLOURS = ("#c0392b", "#2e6fb7", "#2f8f4e", "#c9961a", "#7d4ca3", "#5d6d7e", "#d35400", "#16a085")

# (figure key, chart title, y-axis title, scale)
CURVES = [
    ("campaignLostShare", "Waves lost (share of a campaign's waves)", "share", 1.0),
    ("towerLeft", "Tower's closest call (share of its health left)", "share", 1.0),
    ("wallLeft", "Wall's closest call (share of its health left)", "share", 1.0),
    ("duration", "Wave duration (median, game seconds)", "seconds", 1.0),
    ("moneyStart", "Money at the day's start", "money", 1.0),
    ("moneyEnd", "Money carried into the next day", "money", 1.0),
    ("toolsEnd", "Tools carried into the next day", "tools", 1.0),
    ("waitSeconds", "Wait until the cheapest purchase is affordable (seconds)", "seconds", 1.0),
    ("adverts", "Adverts shown", "adverts", 1.0),
    ("levelsGained", "Upgrade levels gained", "levels", 1.0),
]


def script():
    """Plotly's JavaScript, for the page's head."""
    return f"<script>{plotly.offline.get_plotlyjs()}</script>"


def _opacity(days):
    most = max((entry["campaigns"] for entry in days), default=1) or 1
    return [max(0.2, entry["campaigns"] / most) for entry in days]


def _value(entry, key, statistic):
    value = entry.get(key)
    if isinstance(value, dict):
        value = value.get(statistic)
    return value


def figure_html(figure, days=None):
    """The figure's HTML in the lab's look, its day axis ticked in whole days when `days` are given."""
    if days:
        numbers = [entry["day"] if isinstance(entry, dict) else entry for entry in days]
        figure.update_xaxes(tick0=1, dtick=max(1, round((max(numbers) - min(numbers)) / 15)))
    figure.update_layout(height=360, margin={"l": 60, "r": 20, "t": 50, "b": 40}, hovermode="x unified",
                         template="plotly_white", legend={"orientation": "h", "y": -0.18})
    return plotly.io.to_html(figure, full_html=False, include_plotlyjs=False)


def _curve_chart(results, key, title, axis, scale):
    figure = go.Figure()
    for index, (name, result) in enumerate(results):
        days = result["days"]
        colour = COLOURS[index % len(COLOURS)]
        x = [entry["day"] for entry in days]
        scaled = lambda statistic: [None if _value(e, key, statistic) is None else _value(e, key, statistic) * scale
                                    for e in days]
        label = name or "median"
        figure.add_trace(go.Scatter(x=x + x[::-1], y=scaled("p90") + scaled("p10")[::-1], fill="toself",
                                    fillcolor=colour, opacity=0.15, line={"width": 0}, hoverinfo="skip",
                                    legendgroup=label, showlegend=False, name=f"{label} spread"))
        figure.add_trace(go.Scatter(
            x=x, y=scaled("median"), mode="lines+markers", name=label, legendgroup=label,
            line={"color": colour, "width": 2},
            marker={"color": colour, "size": 7, "opacity": _opacity(days)},
            customdata=[[e["campaigns"], _value(e, key, "p10"), _value(e, key, "p90")] for e in days],
            hovertemplate="day %{x}: %{y:.3~g} (10th to 90th: %{customdata[1]:.3~g} to %{customdata[2]:.3~g}; "
                          "%{customdata[0]} campaigns)"))
    figure.update_layout(title=title, xaxis_title="day", yaxis_title=axis)
    return figure_html(figure, results[0][1]["days"])


def _campaigns_chart(results):
    figure = go.Figure()
    for index, (name, result) in enumerate(results):
        figure.add_trace(go.Bar(x=[e["day"] for e in result["days"]], y=[e["campaigns"] for e in result["days"]],
                                name=name or "campaigns", marker_color=COLOURS[index % len(COLOURS)]))
    figure.update_layout(title="Campaigns that reached each day (the curves rest on these)", xaxis_title="day",
                         yaxis_title="campaigns", barmode="group")
    return figure_html(figure, results[0][1]["days"])


def _stacked_chart(result, table, keys, title, axis):
    figure = go.Figure()
    days = result["days"]
    for index, key in enumerate(keys):
        figure.add_trace(go.Scatter(x=[e["day"] for e in days], y=[e.get(table, {}).get(key, 0) for e in days],
                                    name=key, stackgroup="one", mode="lines",
                                    line={"color": COLOURS[index % len(COLOURS)], "width": 1}))
    figure.update_layout(title=title, xaxis_title="day", yaxis_title=axis)
    return figure_html(figure, days)


def _time_of_day_chart(results):
    figure = go.Figure()
    for index, (name, result) in enumerate(results):
        for place, time in enumerate(summary.TIMES_OF_DAY):
            days = result["days"]
            figure.add_trace(go.Scatter(
                x=[e["day"] for e in days], y=[e["byTimeOfDay"][time]["lostShare"] for e in days],
                mode="lines+markers", name=f"{name} {time}".strip(), legendgroup=name or time,
                line={"color": COLOURS[(index * 4 + place) % len(COLOURS)], "width": 2,
                      "dash": ("solid", "dot", "dash", "dashdot")[place]}))
    figure.update_layout(title="Waves lost by time of day (share)", xaxis_title="day", yaxis_title="share")
    return figure_html(figure, results[0][1]["days"])


def charts(results):
    """The charts' HTML for `results`: [(arm name, summary)], one arm for a plain run. Sources
    are stacked for a single arm only; a sweep compares curves."""
    results = [(name, result) for name, result in results if result.get("days")]
    if not results:
        return []
    drawn = [_campaigns_chart(results)]
    drawn += [_curve_chart(results, key, title, axis, scale) for key, title, axis, scale in CURVES]
    drawn.append(_time_of_day_chart(results))
    if len(results) == 1:
        result = results[0][1]
        drawn.append(_stacked_chart(result, "damageShare", summary.DAMAGE_SOURCES,
                                    "Who dealt the damage (share of the day's damage)", "share"))
        earned = sorted({key for e in result["days"] for key in e.get("moneyEarned", {})})
        drawn.append(_stacked_chart(result, "moneyEarned", earned, "Money earned by source (mean per campaign)",
                                    "money"))
        spent = sorted({key for e in result["days"] for key in e.get("moneySpent", {})})
        drawn.append(_stacked_chart(result, "moneySpent", spent, "Money spent by purchase (mean per campaign)",
                                    "money"))
    return drawn
