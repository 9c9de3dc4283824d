"""Playing many campaigns at once: one headless autoplay process per campaign, a few at a time.

Each campaign is `tolvane --headless --autoplay --days D --seed S --report FILE` in a data folder
of its own (a fresh save), its output kept as a log beside its report. How far it has got is read
from the autoplay's own lines ("day 2, noon wave started (wave 6)", "day 2 done"), so the progress
bar moves by quarter days; how it ended, from the verdict its report carries and its exit status.
"""

import json
import os
import re
import subprocess
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

STARTED = re.compile(r"wave started \(wave (\d+)\)")
CLAIMED = re.compile(r"\bday (\d+) done\b")
# The autoplay's verdicts (the report's "verdict") that are results of balance, and what the lab
# calls them: the days played, or a day that beat the player too often. Every other verdict
# ("stalled", "unreachable", "error") is a fault of the game.
ENDINGS = {"played": "done", "defeated": "gave up"}
DEFEATED = "the autoplay lost one day too often and gave up"


class Start:
    """What every campaign of a run begins from and plays with: the designer data (None: the
    game's own) and the save it starts from (a fresh one unless a day or a save is given)."""

    def __init__(self, assets=None, start_day=None, from_save=None):
        self.assets = assets
        self.start_day = start_day
        self.from_save = from_save

    def environment(self):
        return {"TOLVANE_ASSETS": self.assets} if self.assets else {}

    def save_files(self, game):
        """{file name: bytes} to put in a campaign's data folder before it starts."""
        if self.from_save:
            files = {"saveData.tolvane": _read(self.from_save)}
            settings = os.path.join(os.path.dirname(self.from_save), "settings.json")
            if os.path.isfile(settings):
                files["settings.json"] = _read(settings)
            return files
        if self.start_day and self.start_day > 1:
            return day_save(game, self.start_day)
        return {}


def _read(path):
    with open(path, "rb") as source:
        return source.read()


# A save that begins a campaign on a later day: that day's morning, the first steps of the
# tutorial behind it, everything else as on a fresh save.
TUTORIAL_FLAGS = ("StartTutorialPassed", "SoldierBuyingTutorialPassed", "OpenUpgradePanelTutorialPassed",
                  "CloseBaseUpgradesPanelTutorialPassed")


def day_save(game, day):
    tool = os.path.join(os.path.dirname(game), "tolvane-save")
    with tempfile.TemporaryDirectory(prefix="tolvane-balance-day-") as folder:
        save = os.path.join(folder, "saveData.tolvane")
        fields = [f"WaveLevel={(day - 1) * 4 + 1}"] + [f"{flag}=true" for flag in TUTORIAL_FLAGS]
        for command in ([tool, "new", save], [tool, "set", save, *fields]):
            made = subprocess.run(command, capture_output=True, text=True, timeout=60)
            if made.returncode != 0:
                raise RuntimeError(f"{' '.join(command[:2])}: {made.stderr.strip() or made.returncode}")
        return {name: _read(os.path.join(folder, name)) for name in os.listdir(folder)}


def prepare(data_folder, files):
    for name, content in files.items():
        with open(os.path.join(data_folder, name), "wb") as target:
            target.write(content)


class Campaign:
    """One campaign: its seed, where its files go, and, once it ran, how it ended."""

    def __init__(self, seed, folder, start=None):
        self.seed = seed
        self.start = start or Start()
        self.worker = None       # the cluster's worker that played it, when one did
        self.report = os.path.join(folder, f"campaign-{seed}.json")
        self.log = os.path.join(folder, f"campaign-{seed}.log")
        self.status = "waiting"  # then "running", and "done", "gave up" or "failed"
        self.days = 0.0          # days played so far, in quarters
        self.message = ""        # why it gave up or failed
        self.unreached = {}      # the controls its player wanted and no tap reached: waves, by what
        self.exit_code = None

    @property
    def finished(self):
        return self.status in ("done", "gave up", "failed")

    def as_json(self, out_folder):
        return {
            "seed": self.seed,
            "status": self.status,
            "days": self.days,
            "exitCode": self.exit_code,
            "message": self.message,
            "unreached": self.unreached,
            "report": os.path.relpath(self.report, out_folder),
            "log": os.path.relpath(self.log, out_folder),
            **({"worker": self.worker} if self.worker else {}),
        }


def game_command(game, campaign, days, profile, data_folder):
    command = [game, "--headless", "--autoplay", "--days", str(days), "--seed", str(campaign.seed),
               "--data-dir", data_folder, "--report", campaign.report]
    if profile:
        command += ["--profile", profile]
    return command


def read_progress(campaign, line):
    """Moves the campaign's day count on from one line of its autoplay."""
    claimed = CLAIMED.search(line)
    if claimed:
        campaign.days = float(claimed.group(1))
        return
    started = STARTED.search(line)
    if started:
        campaign.days = (int(started.group(1)) - 1) / 4.0


def read_ending(report):
    """The verdict a campaign's report carries (None when there is no readable one) and the
    controls it names out of reach, counted by what."""
    try:
        with open(report, encoding="utf-8") as source:
            document = json.load(source)
        found = document.get("verdict")
        unreached = {}
        for note in document.get("unreached", []):
            unreached[note["control"]] = unreached.get(note["control"], 0) + 1
    except (OSError, ValueError, AttributeError, KeyError, TypeError):
        return None, {}
    return (found if isinstance(found, str) else None), unreached


def verdict(campaign, exit_code, errors, days):
    """How a campaign's process ended, from its report's verdict and its exit status: done, gave up
    (a day lost too often) or failed."""
    campaign.exit_code = exit_code
    last_error = next((line for line in reversed(errors.splitlines()) if line.strip()), "")
    ending, campaign.unreached = read_ending(campaign.report)
    if exit_code == 0 and ending in ENDINGS:
        campaign.status = ENDINGS[ending]
        if ending == "played":
            campaign.days = float(days)
        else:
            campaign.message = DEFEATED
        return
    campaign.status = "failed"
    if exit_code is not None and exit_code < 0:
        campaign.message = f"ended by signal {-exit_code}"
    elif exit_code == 0:
        campaign.message = "it wrote no report" if ending is None else f"its report says {ending}"
    else:
        said = f" ({ending})" if ending and ending != "playing" else ""
        campaign.message = f"exit status {exit_code}{said}" + (f": {last_error}" if last_error else "")


class Runner:
    """Plays campaigns `jobs` at a time; stop() ends the running ones."""

    def __init__(self, game, days, profile, jobs):
        self.game = game
        self.days = days
        self.profile = profile
        self.jobs = jobs
        self.lock = threading.Lock()
        self.processes = {}
        self.stopping = False

    def play(self, campaign):
        with self.lock:
            if self.stopping:
                campaign.status = "failed"
                campaign.message = "stopped before it began"
                return
            campaign.status = "running"
        with tempfile.TemporaryDirectory(prefix=f"tolvane-balance-{campaign.seed}-") as data, \
                open(campaign.log, "w", encoding="utf-8") as log, \
                tempfile.TemporaryFile(mode="w+", encoding="utf-8") as errors:
            try:
                prepare(data, campaign.start.save_files(self.game))
                process = subprocess.Popen(game_command(self.game, campaign, self.days, self.profile, data),
                                           stdout=subprocess.PIPE, stderr=errors, text=True,
                                           errors="replace", bufsize=1,
                                           env=dict(os.environ, **campaign.start.environment()))
            except (OSError, RuntimeError) as failure:
                campaign.status = "failed"
                campaign.message = f"cannot start the game: {getattr(failure, 'strerror', None) or failure}"
                return
            with self.lock:
                self.processes[campaign.seed] = process
            for line in process.stdout:
                log.write(line)
                read_progress(campaign, line)
            exit_code = process.wait()
            with self.lock:
                self.processes.pop(campaign.seed, None)
            errors.seek(0)
            error_text = errors.read()
            if error_text:
                log.write("--- the game's error output ---\n" + error_text)
            verdict(campaign, exit_code, error_text, self.days)
            if self.stopping and campaign.status != "done":
                campaign.status = "failed"
                campaign.message = "stopped"

    def start(self, campaigns):
        """Begins playing `campaigns`; returns the futures, one per campaign."""
        self.pool = ThreadPoolExecutor(max_workers=self.jobs)
        return [self.pool.submit(self.play, campaign) for campaign in campaigns]

    def finish(self):
        self.pool.shutdown()

    def stop(self):
        """Ends the running campaigns and starts no more."""
        with self.lock:
            self.stopping = True
            running = list(self.processes.values())
        for process in running:
            process.terminate()
        self.pool.shutdown(wait=True, cancel_futures=True)
