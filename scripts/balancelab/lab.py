"""The balance lab from start to end: arguments, variants, campaigns, summary, plots and pages.

A run plays one arm of campaigns, or with --sweep one arm per value, all at once. Each arm is a
complete run in its folder (the output folder itself without a sweep, `arm-1/`, `arm-2/`, ...
with one): its campaigns, summary.json and summary.csv, plots and index.html. A sweep adds
sweep.json and an index.html that draws every curve once per value.
"""

import datetime
import json
import os
import sys
import time

from . import arguments, campaigns, page, progress, summary, variants

# The exit statuses: everything played; a campaign failed (reported, the rest summarised); bad
# arguments; stopped from the keyboard.
DONE, CAMPAIGN_FAILED, BAD_ARGUMENTS, INTERRUPTED = 0, 1, 2, 130


def say(text):
    print(f"balance: {text}", file=sys.stderr, flush=True)


class Arm:
    """One set of designer data and the campaigns played with it."""

    def __init__(self, name, folder, assignments, assets, start):
        self.name = name
        self.folder = folder
        self.assignments = assignments
        self.assets = assets
        self.start = start
        self.campaigns = []


def make_arms(settings):
    """The arms of the run, their designer data made and checked by the game's own loader: a bad
    value is a UsageError before anything is played."""
    sweep = settings.sweep or [None]
    arms = []
    for index, swept in enumerate(sweep):
        folder = settings.out if swept is None else os.path.join(settings.out, f"arm-{index + 1}")
        assignments = settings.assignments + ([swept] if swept else [])
        assets = settings.assets
        if assignments:
            try:
                assets = variants.make(settings.assets, assignments, os.path.join(folder, "assets"))
            except (variants.VariantError, OSError) as problem:
                raise arguments.UsageError(str(problem)) from None
        try:
            variants.check(settings.game, assets)
        except variants.VariantError as problem:
            what = f" ({swept.text})" if swept else ""
            raise arguments.UsageError(f"the game refuses the designer data{what}: {problem}") from None
        held = variants.campaign_days(assets)
        first = settings.start_day or 1
        if held is not None and first + settings.days - 1 > held:
            raise arguments.UsageError(f"--days: the campaign{f' of {swept.text}' if swept else ''} holds {held} "
                                       f"days; from day {first} it has {held - first + 1} to play, not {settings.days}")
        uses_own = assets == arguments.DEFAULT_ASSETS and not settings.scheduler
        start = campaigns.Start(None if uses_own else assets, settings.start_day, settings.from_save)
        arms.append(Arm(swept.text if swept else "", folder, assignments, assets, start))
        os.makedirs(os.path.join(folder, "campaigns"), exist_ok=True)
    return arms


def runner_for(settings):
    if settings.scheduler:
        from . import cluster
        try:
            return cluster.ClusterRunner(settings.scheduler, settings.game, settings.days, settings.profile)
        except cluster.ClusterError as problem:
            raise arguments.UsageError(str(problem)) from None
    return campaigns.Runner(settings.game, settings.days, settings.profile, settings.jobs)


def play(settings, arms, runner):
    """Plays every arm's campaigns together with a progress bar."""
    played = []
    for arm in arms:
        arm.campaigns = [campaigns.Campaign(settings.seed + i, os.path.join(arm.folder, "campaigns"), arm.start)
                         for i in range(settings.campaigns)]
        played += arm.campaigns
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
    runner.finish()
    bar.finish()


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


def parameters_of(settings, arm, started, seconds, workers):
    seeds = [campaign.seed for campaign in arm.campaigns]
    result = {
        "campaigns": settings.campaigns,
        "days": settings.days,
        "profile": settings.profile or "careful",
        "seeds": seeds,
        "jobs": settings.jobs,
        "game": settings.game,
        "assets": settings.assets,
        "set": [assignment.as_json() for assignment in arm.assignments],
        "startDay": settings.start_day or 1,
        "fromSave": settings.from_save,
        "started": started,
        "seconds": round(seconds, 1),
    }
    if settings.scheduler:
        result["scheduler"] = settings.scheduler
        result["workers"] = workers
    if arm.name:
        result["arm"] = arm.name
    return result


def parameter_rows(parameters):
    seeds = parameters["seeds"]
    rows = [
        ("campaigns", parameters["campaigns"]),
        ("days each", parameters["days"]),
        ("from day", parameters["startDay"]),
        ("player", parameters["profile"]),
        ("seeds", f"{seeds[0]} to {seeds[-1]}" if len(seeds) > 1 else seeds[0]),
        ("played at once", parameters["jobs"]),
        ("started", parameters["started"]),
        ("took", progress.clock(parameters["seconds"])),
        ("game", parameters["game"]),
        ("designer data", parameters["assets"]),
    ]
    for change in parameters["set"]:
        rows.append(("changed", f"{change['file']}:{change['key']} = {json.dumps(change['value'])}"))
    if parameters["fromSave"]:
        rows.append(("from the save", parameters["fromSave"]))
    if "scheduler" in parameters:
        rows.append(("cluster", parameters["scheduler"]))
        rows.append(("workers", ", ".join(parameters["workers"])))
    return rows


def write_arm(settings, arm, started, seconds, workers):
    out = arm.folder
    reports = load_reports(arm.campaigns)
    result = summary.summarise(reports)
    parameters = parameters_of(settings, arm, started, seconds, workers)
    document = {
        "parameters": parameters,
        "campaigns": [campaign.as_json(out) for campaign in arm.campaigns],
        **result,
    }
    with open(os.path.join(out, "summary.json"), "w", encoding="utf-8") as target:
        json.dump(document, target, indent=2)
        target.write("\n")
    summary.write_csv(result, os.path.join(out, "summary.csv"))

    from . import interactive, plots  # the drawing libraries only once there is something to draw
    drawn = plots.draw(result, out)
    charts = interactive.charts([("", result)])
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as target:
        target.write(page.render(parameter_rows(parameters), document["campaigns"], drawn, charts))
    return document


def write_sweep(settings, arms, documents):
    from . import interactive
    sweep = {
        "sweep": {"file": settings.sweep[0].file, "key": ".".join(settings.sweep[0].keys),
                  "values": [assignment.value for assignment in settings.sweep]},
        "arms": [{"name": arm.name, "value": assignment.value, "folder": os.path.relpath(arm.folder, settings.out),
                  "days": document["days"]}
                 for arm, assignment, document in zip(arms, settings.sweep, documents)],
    }
    with open(os.path.join(settings.out, "sweep.json"), "w", encoding="utf-8") as target:
        json.dump(sweep, target, indent=2)
        target.write("\n")
    charts = interactive.charts([(arm.name, document) for arm, document in zip(arms, documents)])
    links = [(os.path.join(os.path.relpath(arm.folder, settings.out), "index.html"), arm.name) for arm in arms]
    with open(os.path.join(settings.out, "index.html"), "w", encoding="utf-8") as target:
        target.write(page.render_sweep(sweep["sweep"], links, charts))


def main(argv):
    if argv and argv[0] == "compare":
        from . import compare
        return compare.main(argv[1:])
    try:
        settings = arguments.parse(argv)
        arms = make_arms(settings)
        runner = runner_for(settings)
    except arguments.UsageError as problem:
        say(str(problem))
        say("see: scripts/balance --help")
        return BAD_ARGUMENTS
    try:
        from . import interactive, plots  # noqa: F401  (a missing library is said before anything is played)
    except ImportError as missing:
        say(f"the plots need matplotlib and plotly ({missing}); install them with scripts/install-deps")
        return BAD_ARGUMENTS
    workers = runner.workers() if settings.scheduler else []
    started = datetime.datetime.now().isoformat(timespec="seconds")
    clock = time.monotonic()
    settings.jobs = min(settings.jobs, settings.campaigns * len(arms))
    where = f"on the cluster at {settings.scheduler} ({len(workers)} workers)" if settings.scheduler \
        else f"{settings.jobs} at a time"
    arms_text = f" in {len(arms)} arms" if len(arms) > 1 else ""
    say(f"{settings.campaigns} campaigns of {settings.days} days{arms_text}, {where}, into {settings.out}")
    try:
        play(settings, arms, runner)
    except KeyboardInterrupt:
        say("stopped; nothing summarised")
        return INTERRUPTED
    seconds = time.monotonic() - clock
    if settings.scheduler:
        workers = sorted({campaign.worker for arm in arms for campaign in arm.campaigns if campaign.worker})
    documents = [write_arm(settings, arm, started, seconds, workers) for arm in arms]
    if settings.sweep:
        write_sweep(settings, arms, documents)
    failed = [(arm, c) for arm, d in zip(arms, documents) for c in d["campaigns"] if c["status"] == "failed"]
    gave_up = [(arm, c) for arm, d in zip(arms, documents) for c in d["campaigns"] if c["status"] == "gave up"]
    for arm, campaign in failed:
        say(f"campaign {campaign['seed']}{f' of {arm.name}' if arm.name else ''} failed: {campaign['message']} "
            f"(see {campaign['log']})")
    for arm, campaign in gave_up:
        say(f"campaign {campaign['seed']}{f' of {arm.name}' if arm.name else ''} gave up: {campaign['message']}")
    # What the player wanted and could not reach is a fault of the screen, whatever the ending.
    for arm, document in zip(arms, documents):
        for campaign in document["campaigns"]:
            for control, waves in sorted(campaign.get("unreached", {}).items()):
                say(f"campaign {campaign['seed']}{f' of {arm.name}' if arm.name else ''}: {control} "
                    f"({waves} {'wave' if waves == 1 else 'waves'})")
    say(f"wrote {os.path.join(settings.out, 'index.html')}")
    return CAMPAIGN_FAILED if failed else DONE
