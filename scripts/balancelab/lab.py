"""The balance lab from start to end: arguments, campaigns, summary, plots and page."""

import datetime
import json
import os
import sys
import time

from . import arguments, campaigns, page, progress, summary

# The exit statuses: everything played; a campaign failed (reported, the rest summarised); bad
# arguments; stopped from the keyboard.
DONE, CAMPAIGN_FAILED, BAD_ARGUMENTS, INTERRUPTED = 0, 1, 2, 130


def say(text):
    print(f"balance: {text}", file=sys.stderr, flush=True)


def play(settings, folder):
    """Plays every campaign with a progress bar; returns them, each with how it ended."""
    played = [campaigns.Campaign(settings.seed + i, folder) for i in range(settings.campaigns)]
    runner = campaigns.Runner(settings.game, settings.days, settings.profile, settings.jobs)
    bar = progress.Progress(played, settings.days)
    futures = runner.start(played)
    try:
        while not all(future.done() for future in futures):
            bar.show()
            time.sleep(0.25)
        for future in futures:
            future.result()  # a fault of the lab itself surfaces here
    except KeyboardInterrupt:
        runner.stop()
        bar.finish()
        raise
    runner.pool.shutdown()
    bar.finish()
    return played


def load_reports(played):
    """(seed, report) of every campaign that played to its end or gave up; a report that cannot be
    read turns its campaign into a failed one."""
    reports = []
    for campaign in played:
        if campaign.status not in ("done", "gave up"):
            continue
        try:
            with open(campaign.report, encoding="utf-8") as source:
                reports.append((campaign.seed, json.load(source)))
        except (OSError, ValueError) as failure:
            campaign.status = "failed"
            campaign.message = f"its report cannot be read: {failure}"
    return reports


def write(settings, played, started, seconds):
    out = settings.out
    reports = load_reports(played)
    result = summary.summarise(reports)
    parameters = {
        "campaigns": settings.campaigns,
        "days": settings.days,
        "profile": settings.profile or "careful",
        "seeds": [campaign.seed for campaign in played],
        "jobs": settings.jobs,
        "game": settings.game,
        "started": started,
        "seconds": round(seconds, 1),
    }
    document = {
        "parameters": parameters,
        "campaigns": [campaign.as_json(out) for campaign in played],
        **result,
    }
    with open(os.path.join(out, "summary.json"), "w", encoding="utf-8") as target:
        json.dump(document, target, indent=2)
        target.write("\n")
    summary.write_csv(result, os.path.join(out, "summary.csv"))

    from . import plots  # matplotlib only once there is something to draw
    drawn = plots.draw(result, out)
    seeds = parameters["seeds"]
    rows = [
        ("campaigns", settings.campaigns),
        ("days each", settings.days),
        ("player", parameters["profile"]),
        ("seeds", f"{seeds[0]} to {seeds[-1]}" if len(seeds) > 1 else seeds[0]),
        ("played at once", settings.jobs),
        ("started", started),
        ("took", progress.clock(seconds)),
        ("game", settings.game),
    ]
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as target:
        target.write(page.render(rows, document["campaigns"], drawn))
    return document


def main(argv):
    try:
        settings = arguments.parse(argv)
    except arguments.UsageError as problem:
        say(str(problem))
        say("see: scripts/balance --help")
        return BAD_ARGUMENTS
    started = datetime.datetime.now().isoformat(timespec="seconds")
    clock = time.monotonic()
    folder = os.path.join(settings.out, "campaigns")
    settings.jobs = min(settings.jobs, settings.campaigns)
    say(f"{settings.campaigns} campaigns of {settings.days} days, {settings.jobs} at a time, into {settings.out}")
    try:
        played = play(settings, folder)
    except KeyboardInterrupt:
        say("stopped; nothing summarised")
        return INTERRUPTED
    try:
        document = write(settings, played, started, time.monotonic() - clock)
    except ImportError as missing:
        say(f"the plots need matplotlib ({missing}); install it with scripts/install-deps")
        return CAMPAIGN_FAILED
    failed = [c for c in document["campaigns"] if c["status"] == "failed"]
    gave_up = [c for c in document["campaigns"] if c["status"] == "gave up"]
    for campaign in failed:
        say(f"campaign {campaign['seed']} failed: {campaign['message']} (see {campaign['log']})")
    for campaign in gave_up:
        say(f"campaign {campaign['seed']} gave up: {campaign['message']}")
    # What the player wanted and could not reach is a fault of the screen, whatever the ending.
    for campaign in document["campaigns"]:
        for control, waves in sorted(campaign.get("unreached", {}).items()):
            say(f"campaign {campaign['seed']}: {control} ({waves} {'wave' if waves == 1 else 'waves'})")
    say(f"wrote {os.path.join(settings.out, 'index.html')}")
    return CAMPAIGN_FAILED if failed else DONE
