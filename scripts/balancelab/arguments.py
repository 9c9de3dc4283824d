"""The lab's command line. A bad argument is a clear message and exit status 2, before anything is
played."""

import argparse
import os
import subprocess

from . import variants

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_GAME = os.path.join(ROOT, "build", "release", "tolvane")
DEFAULT_ASSETS = os.path.join(ROOT, "assets")


class UsageError(Exception):
    """A bad argument; its text says what is wrong."""


class Parser(argparse.ArgumentParser):
    def error(self, message):
        raise UsageError(message)


def _whole(least):
    def parse(text):
        try:
            value = int(text)
        except ValueError:
            value = None
        if value is None or value < least:
            raise argparse.ArgumentTypeError(f"needs a whole number, {least} or more, not '{text}'")
        return value
    return parse


def _cores():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def parser():
    result = Parser(
        prog="scripts/balance",
        description="Plays many headless autoplay campaigns at once and writes their wave reports, a "
                    "summary by day (summary.json, summary.csv), plots and index.html into the output folder.")
    result.add_argument("--campaigns", type=_whole(1), required=True, metavar="N",
                        help="campaigns to play, each from a fresh save")
    result.add_argument("--days", type=_whole(1), required=True, metavar="D", help="days each campaign plays")
    result.add_argument("--out", required=True, metavar="DIR", help="folder for everything the lab writes")
    result.add_argument("--jobs", type=_whole(1), default=_cores(), metavar="J",
                        help="campaigns played at once (the machine's cores unless given)")
    result.add_argument("--profile", metavar="NAME",
                        help="the kind of player (the game's default, careful, unless given; "
                             "`tolvane --help` lists the kinds)")
    result.add_argument("--seed", type=_whole(0), default=1, metavar="S",
                        help="seed of the first campaign; the others take S+1, S+2, ... (1 unless given)")
    result.add_argument("--game", default=DEFAULT_GAME, metavar="FILE",
                        help="the game to play (build/release/tolvane of this checkout unless given)")
    result.add_argument("--assets", metavar="DIR",
                        help="the designer data to play with (this checkout's assets/ unless given)")
    result.add_argument("--set", action="append", default=[], metavar="FILE:KEY=VALUE", dest="assignments",
                        help="change one designer value: FILE relative to the assets folder, KEY a dotted path "
                             "into its JSON, VALUE JSON or text; repeatable")
    result.add_argument("--sweep", metavar="FILE:KEY=V1,V2,...",
                        help="play one arm of --campaigns campaigns for each value, side by side")
    start = result.add_mutually_exclusive_group()
    start.add_argument("--start-day", type=_whole(1), metavar="N",
                       help="begin every campaign on day N, from a fresh save set to that day")
    start.add_argument("--from-save", metavar="FILE",
                       help="begin every campaign from this save file (and the settings.json beside it)")
    result.add_argument("--scheduler", metavar="ADDRESS",
                        help="play the campaigns on the Dask cluster of this scheduler (tcp://HOST:PORT) "
                             "instead of on this machine")
    return result


def _check_game(game):
    if not os.path.isfile(game) or not os.access(game, os.X_OK):
        hint = " (build it with: scripts/build release)" if game == DEFAULT_GAME else ""
        raise UsageError(f"--game: no game to run at {game}{hint}")


def _check_profile(game, profile):
    """Asks the game itself, so that the lab knows the same kinds of player as the autoplay."""
    if profile is None:
        return
    try:
        asked = subprocess.run([game, "--autoplay", "--profile", profile, "--help"], capture_output=True,
                               text=True, timeout=60)
    except (OSError, subprocess.TimeoutExpired) as failure:
        raise UsageError(f"--game: cannot ask {game} about --profile: {failure}") from failure
    if asked.returncode != 0:
        reason = asked.stderr.strip().splitlines()[0] if asked.stderr.strip() else f"exit status {asked.returncode}"
        raise UsageError(reason.removeprefix("tolvane: "))


def _check_out(out):
    if os.path.exists(out) and not os.path.isdir(out):
        raise UsageError(f"--out: {out} is a file, not a folder")
    try:
        os.makedirs(os.path.join(out, "campaigns"), exist_ok=True)
    except OSError as failure:
        raise UsageError(f"--out: cannot make the folder {out}: {failure.strerror}") from failure


def _check_variants(settings):
    settings.assets = os.path.abspath(settings.assets or DEFAULT_ASSETS)
    if not os.path.isdir(settings.assets):
        raise UsageError(f"--assets: {settings.assets} is not a folder")
    try:
        settings.assignments = [variants.parse_assignment(text) for text in settings.assignments]
        settings.sweep = variants.parse_sweep(settings.sweep) if settings.sweep else None
    except variants.VariantError as problem:
        raise UsageError(str(problem)) from None


def _check_start(settings):
    if settings.from_save:
        settings.from_save = os.path.abspath(settings.from_save)
        if not os.path.isfile(settings.from_save):
            raise UsageError(f"--from-save: no save file at {settings.from_save}")
    first = settings.start_day or 1
    held = variants.campaign_days(settings.assets)
    if held is not None and first + settings.days - 1 > held:
        raise UsageError(f"--days: the campaign holds {held} days; from day {first} it has "
                         f"{held - first + 1} to play, not {settings.days}")


def parse(argv):
    """The settings of `argv`, checked; raises UsageError. Makes the output folder."""
    settings = parser().parse_args(argv)
    settings.game = os.path.abspath(settings.game)
    _check_game(settings.game)
    _check_profile(settings.game, settings.profile)
    _check_variants(settings)
    _check_start(settings)
    _check_out(settings.out)
    return settings
