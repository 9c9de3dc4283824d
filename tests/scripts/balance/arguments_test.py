#!/usr/bin/python3
"""The balance lab's command line, as a designer types it: every bad argument is refused with a
message and exit status 2 before anything is played."""

import json
import os
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
LAB = os.path.join(HERE, "..", "..", "..", "scripts", "balance")
FAKE_GAME = os.path.join(HERE, "fake-game")


def campaign_days():
    with open(os.path.join(HERE, "..", "..", "..", "assets", "zones.json"), encoding="utf-8") as source:
        return sum(json.load(source)["zoneLengths"]["value"])


def balance(*arguments):
    return subprocess.run([LAB, *arguments], capture_output=True, text=True, timeout=120)


class Arguments(unittest.TestCase):
    def test_bad_arguments_are_refused_with_a_reason(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "out")
            a_file = os.path.join(folder, "a file")
            open(a_file, "w").close()
            good = ["--campaigns", "1", "--days", "1", "--game", FAKE_GAME]
            held = campaign_days()
            cases = [
                ([], "the following arguments are required: --campaigns, --days, --out"),
                (["--days", "1", "--out", out], "the following arguments are required: --campaigns"),
                (["--campaigns", "0", "--days", "1", "--out", out],
                 "argument --campaigns: needs a whole number, 1 or more, not '0'"),
                (["--campaigns", "2", "--days", "two", "--out", out],
                 "argument --days: needs a whole number, 1 or more, not 'two'"),
                (good + ["--out", out, "--jobs", "0"], "argument --jobs: needs a whole number, 1 or more, not '0'"),
                (good + ["--out", out, "--seed", "-1"], "argument --seed: needs a whole number, 0 or more, not '-1'"),
                (good + ["--out", out, "--campaigns"], "argument --campaigns: expected one argument"),
                (good + ["--out", out, "--fast"], "unrecognized arguments: --fast"),
                (good + ["--out", a_file], f"--out: {a_file} is a file, not a folder"),
                (["--campaigns", "1", "--days", "1", "--out", out, "--game", os.path.join(folder, "nothing")],
                 f"--game: no game to run at {os.path.join(folder, 'nothing')}"),
                (good + ["--out", out, "--set", "zones.json"], "--set: 'zones.json' is not FILE:KEY=VALUE"),
                (good + ["--out", out, "--set", "../zones.json:zoneLengths=1"],
                 "--set: ../zones.json is not a file inside the assets folder"),
                (good + ["--out", out, "--sweep", "zones.json:zoneLengths=[3]"],
                 "--sweep: 'zones.json:zoneLengths=[3]' needs two values or more, separated by commas"),
                (good + ["--out", out, "--assets", os.path.join(folder, "nothing")],
                 f"--assets: {os.path.join(folder, 'nothing')} is not a folder"),
                (good + ["--out", out, "--from-save", os.path.join(folder, "nothing")],
                 f"--from-save: no save file at {os.path.join(folder, 'nothing')}"),
                (good + ["--out", out, "--start-day", "2", "--from-save", a_file],
                 "argument --from-save: not allowed with argument --start-day"),
                # More days than the campaign holds would wrap round to its first day.
                (["--campaigns", "1", "--days", str(held + 1), "--out", out, "--game", FAKE_GAME],
                 f"--days: the campaign holds {held} days; from day 1 it has {held} to play, not {held + 1}"),
                (["--campaigns", "1", "--days", "10", "--start-day", str(held - 8), "--out", out, "--game", FAKE_GAME],
                 f"--days: the campaign holds {held} days; from day {held - 8} it has 9 to play, not 10"),
                # The game itself says which kinds of player there are.
                (good + ["--out", out, "--profile", "rich"], "--profile needs one of careful, never-ads, not 'rich'"),
            ]
            for arguments, message in cases:
                with self.subTest(arguments=arguments):
                    run = balance(*arguments)
                    self.assertEqual(run.returncode, 2, run.stderr)
                    self.assertIn(f"balance: {message}\n", run.stderr)
                    self.assertFalse(os.path.exists(os.path.join(out, "summary.json")), "nothing was played")

    def test_help_lists_the_options(self):
        run = balance("--help")
        self.assertEqual(run.returncode, 0, run.stderr)
        for option in ("--campaigns N", "--days D", "--out DIR", "--jobs J", "--profile NAME", "--seed S",
                       "--assets DIR", "--set FILE:KEY=VALUE", "--sweep FILE:KEY=V1,V2,...", "--start-day N",
                       "--from-save FILE", "--scheduler ADDRESS"):
            self.assertIn(option, run.stdout)


if __name__ == "__main__":
    unittest.main()
