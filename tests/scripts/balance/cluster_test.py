#!/usr/bin/python3
"""The balance lab on a Dask cluster of this machine: a scheduler and two worker processes on the
loopback address, and campaigns of the real game played through them. summary.json names the
workers that played."""

import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..")
LAB = os.path.join(ROOT, "scripts", "balance")
GAME = os.environ.get("TOLVANE_GAME", os.path.join(ROOT, "build", "release", "tolvane"))


def dask(*arguments, log):
    # Debian's dask command runs on Debian's Python, whatever python3 comes first on PATH.
    return subprocess.Popen([sys.executable, "-m", "distributed.cli.dask_" + arguments[0], *arguments[1:]],
                            stdout=log, stderr=subprocess.STDOUT)


class LocalCluster(unittest.TestCase):
    def test_campaigns_are_played_by_both_workers_and_named_in_the_summary(self):
        with tempfile.TemporaryDirectory() as folder:
            address_file = os.path.join(folder, "scheduler.json")
            with open(os.path.join(folder, "cluster.log"), "w") as log:
                processes = [dask("scheduler", "--scheduler-file", address_file, "--host", "127.0.0.1",
                                  "--port", "0", "--no-dashboard", log=log)]
                try:
                    for name in ("first", "second"):
                        processes.append(dask("worker", "--scheduler-file", address_file, "--host", "127.0.0.1",
                                              "--nworkers", "1", "--nthreads", "1", "--no-dashboard",
                                              "--name", name, log=log))
                    address = self.wait_for_workers(address_file, 2)
                    out = os.path.join(folder, "lab")
                    run = subprocess.run([LAB, "--campaigns", "4", "--days", "1", "--out", out, "--game", GAME,
                                          "--scheduler", address], capture_output=True, text=True, timeout=600)
                finally:
                    for process in reversed(processes):
                        process.terminate()
                    for process in processes:
                        process.wait(timeout=30)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(os.path.join(out, "summary.json"), encoding="utf-8") as source:
                document = json.load(source)
            workers = document["parameters"]["workers"]
            self.assertEqual(len(workers), 2, workers)
            self.assertEqual(document["parameters"]["scheduler"], address)
            self.assertEqual({c["status"] for c in document["campaigns"]}, {"done"})
            self.assertTrue(all(c["worker"] in workers for c in document["campaigns"]))
            self.assertEqual(document["days"][0]["campaigns"], 4)
            for campaign in document["campaigns"]:
                self.assertTrue(os.path.getsize(os.path.join(out, campaign["report"])) > 0)

    def wait_for_workers(self, address_file, count):
        from distributed import Client
        deadline = time.monotonic() + 120
        while not os.path.exists(address_file):
            self.assertLess(time.monotonic(), deadline, "the scheduler did not start")
            time.sleep(0.2)
        time.sleep(0.2)
        with open(address_file, encoding="utf-8") as source:
            address = json.load(source)["address"]
        with Client(address, timeout=60) as client:
            client.wait_for_workers(count, timeout=120)
        return address


if __name__ == "__main__":
    unittest.main()
