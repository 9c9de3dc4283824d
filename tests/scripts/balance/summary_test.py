#!/usr/bin/python3
"""The balance lab's arithmetic on two small campaigns' reports (fixtures/): the first loses a wave
of day 1 (revived, then given up) and plays it again, then plays day 2; the second plays day 1
only."""

import csv
import io
import json
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "scripts"))

from balancelab import summary  # noqa: E402


def fixture(name):
    with open(os.path.join(HERE, "fixtures", name), encoding="utf-8") as source:
        return json.load(source)


def summarise_fixtures():
    return summary.summarise([(1, fixture("campaign-1.json")), (2, fixture("campaign-2.json"))])


class Percentile(unittest.TestCase):
    def test_lies_between_the_nearest_values(self):
        cases = [
            ([], 0.5, None),
            ([5], 0.1, 5),
            ([3, 1, 2], 0.5, 2),
            ([1, 2, 3, 4], 0.5, 2.5),
            ([1, 2, 3, 4, 5, 6, 7, 8, 9, 10], 0.9, 9.1),
            ([1, 2, 3, 4, 5, 6, 7, 8, 9, 10], 0.1, 1.9),
            ([0, 1], 0.0, 0),
            ([0, 1], 1.0, 1),
        ]
        for values, share, expected in cases:
            with self.subTest(values=values, share=share):
                result = summary.percentile(values, share)
                if expected is None:
                    self.assertIsNone(result)
                else:
                    self.assertAlmostEqual(result, expected)


class Summary(unittest.TestCase):
    def setUp(self):
        self.result = summarise_fixtures()
        self.days = {entry["day"]: entry for entry in self.result["days"]}

    def test_one_entry_per_day_played_with_the_campaigns_that_played_it(self):
        self.assertEqual([entry["day"] for entry in self.result["days"]], [1, 2])
        self.assertEqual(self.days[1]["campaigns"], 2)
        self.assertEqual(self.days[2]["campaigns"], 1)

    def test_losses_count_every_attempt_of_all_campaigns(self):
        day = self.days[1]
        self.assertEqual((day["waves"], day["wavesLost"]), (4, 1))
        self.assertAlmostEqual(day["lostShare"], 0.25)
        # Between campaigns: a third of the first one's waves, none of the second's.
        self.assertAlmostEqual(day["campaignLostShare"]["median"], 1 / 6)
        self.assertAlmostEqual(day["campaignLostShare"]["p10"], 1 / 30)
        self.assertAlmostEqual(day["campaignLostShare"]["p90"], 0.3)
        self.assertAlmostEqual(self.days[2]["lostShare"], 0.0)

    def test_every_figure_is_a_campaign_value_then_its_spread_between_campaigns(self):
        day = self.days[1]
        cases = [
            # figure, median, min, max (campaign 1's value and campaign 2's)
            ("revivals", 0.5, 0, 1),
            ("duration", 16.0, 12.0, 20.0),      # the first's median of 10, 20, 30 s
            ("longestWave", 21.0, 12.0, 30.0),
            ("healthSeconds", 36.0, 36.0, 36.0),
            ("towerLeft", 0.5, 0.0, 1.0),        # the first fell once: its closest call is 0
            ("wallLeft", 0.35, 0.0, 0.7),
            ("moneyStart", 0, 0, 0),
            # Carried into day 2 (held at its start, with what was spent before it added back); the
            # second campaign has no day 2 to carry anything into.
            ("moneyEnd", 150, 150, 150),
            ("toolsEnd", 6, 6, 6),
            ("adverts", 0.5, 0, 1),
            ("blockedByDayCap", 0.5, 0, 1),
            ("waitSeconds", 6.0, 6.0, 6.0),     # 30 short at 60 money in 12 s; the first offers nothing
            ("unitHealth", 25.0, 20, 30),
            ("dps", 10.0, 10.0, 10.0),
            ("unitSeconds", 2.0, 2.0, 2.0),
            ("levelsGained", 2.5, 2, 3),
        ]
        for figure, median, low, high in cases:
            with self.subTest(figure=figure):
                self.assertAlmostEqual(day[figure]["median"], median)
                self.assertAlmostEqual(day[figure]["min"], low)
                self.assertAlmostEqual(day[figure]["max"], high)
        self.assertAlmostEqual(day["duration"]["p10"], 12.8)
        self.assertAlmostEqual(day["duration"]["p90"], 19.2)
        self.assertAlmostEqual(self.days[2]["moneyStart"]["median"], 120)
        self.assertIsNone(self.days[2]["moneyEnd"]["median"], "the last day played carries into nothing seen")
        self.assertAlmostEqual(self.days[2]["towerLeft"]["median"], 0.9)

    def test_damage_shares_and_currencies_are_means_over_the_campaigns_of_the_day(self):
        day = self.days[1]
        # The first campaign's shares (100, 40 and 60 of 200) and the second's (half and half).
        self.assertEqual(set(day["damageShare"]), {"soldiers", "commander", "mines"})
        for source, share in {"soldiers": 0.5, "commander": 0.35, "mines": 0.15}.items():
            with self.subTest(source=source):
                self.assertAlmostEqual(day["damageShare"][source], share)
        self.assertAlmostEqual(sum(day["damageShare"].values()), 1.0)
        self.assertEqual(day["kills"], {"commander": 2.5, "mines": 2.0, "soldiers": 3.5})
        self.assertEqual(day["moneyEarned"], {"kills": 10.0, "waveReward": 20.0})
        self.assertEqual(self.days[2]["moneySpent"], {"Fire Rate": 30.0})
        self.assertEqual(self.days[2]["toolsSpent"], {"Barrier Health": 2.0})

    def test_losses_and_durations_by_time_of_day(self):
        by_time = self.days[1]["byTimeOfDay"]
        self.assertEqual((by_time["morning"]["waves"], by_time["morning"]["wavesLost"]), (3, 0))
        self.assertEqual((by_time["noon"]["waves"], by_time["noon"]["lostShare"]), (1, 1.0))
        self.assertIsNone(by_time["night"]["lostShare"], "no night was fought")
        self.assertAlmostEqual(by_time["morning"]["duration"]["median"], 16.0)  # 20 (of 10 and 30) and 12
        self.assertEqual(self.days[2]["byTimeOfDay"]["morning"]["waves"], 1)

    def test_levels_gained_are_a_mean_over_the_campaigns_of_the_day(self):
        self.assertEqual(self.days[1]["gained"], {"Buy Soldier": 1.5, "Fire Rate": 0.5, "Income": 0.5})
        self.assertEqual(self.days[2]["gained"], {"Buy Soldier": 0.0, "Fire Rate": 2.0, "Income": 0.0})

    def test_the_first_day_of_each_upgrade_over_the_campaigns_that_gained_it(self):
        first = self.result["firstBought"]
        self.assertEqual(list(first), ["Buy Soldier", "Fire Rate", "Income"])
        self.assertEqual((first["Buy Soldier"]["median"], first["Buy Soldier"]["campaigns"]), (1, 2))
        self.assertEqual((first["Fire Rate"]["min"], first["Fire Rate"]["max"], first["Fire Rate"]["campaigns"]), (1, 1, 1))

    def test_no_reports_give_no_days(self):
        self.assertEqual(summary.summarise([]), {"days": [], "firstBought": {}})
        self.assertEqual(summary.summarise([(1, {"player": "careful", "waves": []})])["days"], [])


class Table(unittest.TestCase):
    def test_one_row_per_day_with_every_figure_and_upgrade(self):
        result = summarise_fixtures()
        text = io.StringIO()
        writer = csv.DictWriter(text, fieldnames=summary.csv_columns(result))
        writer.writeheader()
        writer.writerows(summary.csv_rows(result))
        rows = list(csv.DictReader(io.StringIO(text.getvalue())))
        self.assertEqual([row["day"] for row in rows], ["1", "2"])
        first, second = rows
        self.assertEqual(first["lostShare"], "0.25")
        self.assertEqual(first["campaignLostShare.median"], "0.1667")
        self.assertEqual(first["duration.median"], "16")
        self.assertEqual(first["wallLeft.p90"], "0.63")
        self.assertEqual(first["gained.Buy Soldier"], "1.5")
        self.assertEqual(second["gained.Income"], "0")
        self.assertEqual(second["campaigns"], "1")
        for name, _meaning in summary.FIGURES:
            self.assertIn(f"{name}.median", first)


if __name__ == "__main__":
    unittest.main()
