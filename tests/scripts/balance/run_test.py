#!/usr/bin/python3
"""The balance lab from end to end: two real one-day campaigns of the game, and campaigns of a
stand-in game that fail, give up or are killed, which must be reported and not hidden.

The game is the one TOLVANE_GAME names (the test runner sets it), else this checkout's release
build."""

import csv
import json
import os
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..")
LAB = os.path.join(ROOT, "scripts", "balance")
FAKE_GAME = os.path.join(HERE, "fake-game")
GAME = os.environ.get("TOLVANE_GAME", os.path.join(ROOT, "build", "release", "tolvane"))
PLOTS = ["losses.png", "health.png", "durations.png", "difficulty.png", "holdings.png", "upgrades.png",
         "first-bought.png"]


def balance(*arguments):
    return subprocess.run([LAB, *arguments], capture_output=True, text=True, timeout=900)


def read_json(path):
    with open(path, encoding="utf-8") as source:
        return json.load(source)


class RealCampaigns(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.out = os.path.join(cls.folder.name, "lab")
        cls.lab = balance("--campaigns", "2", "--days", "1", "--out", cls.out, "--jobs", "2", "--seed", "5",
                          "--game", GAME)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_both_campaigns_play_their_day_and_keep_their_reports(self):
        self.assertEqual(self.lab.returncode, 0, self.lab.stderr)
        document = read_json(os.path.join(self.out, "summary.json"))
        self.assertEqual([c["seed"] for c in document["campaigns"]], [5, 6])
        waves = 0
        for campaign in document["campaigns"]:
            self.assertEqual(campaign["status"], "done", campaign)
            report = read_json(os.path.join(self.out, campaign["report"]))
            self.assertEqual(report["player"], "careful")
            waves += len(report["waves"])
            self.assertTrue(os.path.getsize(os.path.join(self.out, campaign["log"])) > 0)
        day = document["days"][0]
        self.assertEqual((day["day"], day["campaigns"], day["waves"]), (1, 2, waves))
        self.assertEqual(document["parameters"]["seeds"], [5, 6])
        self.assertEqual(document["parameters"]["profile"], "careful")

    def test_the_table_plots_and_page_are_written(self):
        with open(os.path.join(self.out, "summary.csv"), encoding="utf-8") as source:
            rows = list(csv.DictReader(source))
        self.assertEqual([row["day"] for row in rows], ["1"])
        self.assertEqual(rows[0]["campaigns"], "2")
        with open(os.path.join(self.out, "index.html"), encoding="utf-8") as source:
            page = source.read()
        for plot in PLOTS:
            with self.subTest(plot=plot):
                with open(os.path.join(self.out, plot), "rb") as image:
                    self.assertEqual(image.read(8), b"\x89PNG\r\n\x1a\n")
                self.assertIn(f'src="{plot}"', page)
        self.assertIn("campaigns/campaign-5.json", page)
        self.assertIn("balance: wrote", self.lab.stderr)


class Variants(unittest.TestCase):
    """Designer data changed for a run, checked by the game's own loader before anything plays."""

    def test_a_changed_value_is_played_and_recorded(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "lab")
            run = balance("--campaigns", "1", "--days", "1", "--out", out, "--game", GAME,
                          "--set", "battle/structures.json:towerHealth=300")
            self.assertEqual(run.returncode, 0, run.stderr)
            document = read_json(os.path.join(out, "summary.json"))
            self.assertEqual(document["parameters"]["set"],
                             [{"file": "battle/structures.json", "key": "towerHealth", "value": 300}])
            played = read_json(os.path.join(out, "assets", "battle", "structures.json"))["towerHealth"]
            self.assertEqual(played["value"], 300)
            self.assertIn("about", played, "the designer's explanation stays beside the value")
            # The report's tower starts from the changed health.
            report = read_json(os.path.join(out, document["campaigns"][0]["report"]))
            self.assertEqual(report["waves"][0]["towerMaxHealth"], 300)
            with open(os.path.join(out, "index.html"), encoding="utf-8") as source:
                self.assertIn("battle/structures.json:towerHealth = 300", source.read())
            day = document["days"][0]
            for field in ("campaigns", "damageShare", "moneyStart", "moneyEarned", "byTimeOfDay"):
                self.assertIn(field, day)

    def test_a_value_the_game_refuses_is_one_error_before_anything_plays(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "lab")
            run = balance("--campaigns", "3", "--days", "1", "--out", out, "--game", GAME,
                          "--set", "battle/structures.json:towerHealth=0")
            self.assertEqual(run.returncode, 2, run.stderr)
            self.assertIn("towerHealth", run.stderr)
            self.assertIn("structures.json", run.stderr)
            self.assertEqual(run.stderr.count("balance: the game refuses"), 1, run.stderr)
            self.assertFalse(os.path.exists(os.path.join(out, "summary.json")))

    def test_a_sweep_plays_one_arm_per_value_and_compares_them(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "lab")
            run = balance("--campaigns", "1", "--days", "1", "--out", out, "--game", GAME, "--jobs", "2",
                          "--sweep", "battle/structures.json:towerHealth=250,500")
            self.assertEqual(run.returncode, 0, run.stderr)
            sweep = read_json(os.path.join(out, "sweep.json"))
            self.assertEqual(sweep["sweep"]["values"], [250, 500])
            self.assertEqual([arm["folder"] for arm in sweep["arms"]], ["arm-1", "arm-2"])
            healths = []
            for arm in sweep["arms"]:
                document = read_json(os.path.join(out, arm["folder"], "summary.json"))
                self.assertEqual(document["parameters"]["arm"], arm["name"])
                report = read_json(os.path.join(out, arm["folder"], document["campaigns"][0]["report"]))
                healths.append(report["waves"][0]["towerMaxHealth"])
            self.assertEqual(healths, [250, 500])
            with open(os.path.join(out, "index.html"), encoding="utf-8") as source:
                page = source.read()
            self.assertIn("Plotly.newPlot", page)
            self.assertIn("arm-2/index.html", page)

            compared = os.path.join(folder, "compared")
            run = balance("compare", os.path.join(out, "arm-1"), os.path.join(out, "arm-2"), "--out", compared)
            self.assertEqual(run.returncode, 0, run.stderr)
            document = read_json(os.path.join(compared, "compare.json"))
            day = document["days"][0]
            self.assertEqual(day["day"], 1)
            tower = day["figures"]["towerLeft"]
            self.assertLessEqual(tower["low"], tower["difference"])
            self.assertLessEqual(tower["difference"], tower["high"])
            self.assertTrue(os.path.isfile(os.path.join(compared, "index.html")))

    def test_a_campaign_can_begin_on_a_later_day(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "lab")
            run = balance("--campaigns", "1", "--days", "1", "--start-day", "9", "--out", out, "--game", GAME)
            self.assertEqual(run.returncode, 0, run.stderr)
            document = read_json(os.path.join(out, "summary.json"))
            self.assertEqual([entry["day"] for entry in document["days"]], [9])
            self.assertEqual(document["parameters"]["startDay"], 9)


class Compare(unittest.TestCase):
    def test_a_folder_without_a_run_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            run = balance("compare", folder, folder, "--out", os.path.join(folder, "out"))
            self.assertEqual(run.returncode, 2)
            self.assertIn("holds no run of the lab", run.stderr)


class CampaignsThatEndBadly(unittest.TestCase):
    def test_are_reported_and_left_out_of_the_curves(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "lab")
            run = balance("--campaigns", "5", "--days", "2", "--out", out, "--jobs", "2", "--game", FAKE_GAME)
            self.assertEqual(run.returncode, 1, run.stderr)
            document = read_json(os.path.join(out, "summary.json"))
            ended = {c["seed"]: (c["status"], c["message"]) for c in document["campaigns"]}
            self.assertEqual(ended, {
                1: ("done", ""),
                2: ("failed", "exit status 3: tolvane: the level exploded"),
                3: ("gave up", "the autoplay lost one day too often and gave up"),
                4: ("failed", "ended by signal 9"),
                5: ("failed", "exit status 4 (unreachable): tolvane: the autoplay needed a control that no tap reached"),
            })
            self.assertIn("balance: campaign 2 failed: exit status 3: tolvane: the level exploded", run.stderr)
            self.assertIn("balance: campaign 4 failed: ended by signal 9", run.stderr)
            self.assertIn("balance: campaign 3 gave up", run.stderr)
            self.assertIn("balance: campaign 1: merge possible but its button is not showing (1 wave)", run.stderr)
            # The waves of the one that gave up count; the failed ones' do not.
            self.assertEqual(document["days"][0]["campaigns"], 2)
            with open(os.path.join(out, "index.html"), encoding="utf-8") as source:
                page = source.read()
            self.assertIn("3 of 5 campaigns failed", page)
            self.assertIn("1 of 5 campaigns gave up", page)
            with open(os.path.join(out, "campaigns", "campaign-2.log"), encoding="utf-8") as source:
                self.assertIn("the level exploded", source.read())


if __name__ == "__main__":
    unittest.main()
