"""The lab's command line. A bad argument is a clear message and exit status 2, before anything is
played."""

import argparse
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_GAME = os.path.join(ROOT, "build", "release", "tolvane")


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


def parse(argv):
    """The settings of `argv`, checked; raises UsageError. Makes the output folder."""
    settings = parser().parse_args(argv)
    settings.game = os.path.abspath(settings.game)
    _check_game(settings.game)
    _check_profile(settings.game, settings.profile)
    _check_out(settings.out)
    return settings
