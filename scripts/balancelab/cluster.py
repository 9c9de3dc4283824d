"""Playing the campaigns on a Dask cluster (Debian's python3-distributed): the scheduler at
--scheduler hands each campaign to one of its workers, each on a machine with the game installed
at the same path as --game. The campaign's files come back to this machine, as when they are
played here."""

from . import campaigns, remote


class ClusterError(Exception):
    """The cluster cannot be reached or used; its text says why."""


class ClusterRunner:
    """The same interface as campaigns.Runner, on a cluster."""

    def __init__(self, address, game, days, profile):
        try:
            import cloudpickle
            from distributed import Client
        except ImportError as missing:
            raise ClusterError(f"--scheduler needs Dask's distributed ({missing}); install python3-distributed") from None
        # Workers need nothing of the lab: the function goes by value.
        cloudpickle.register_pickle_by_value(remote)
        try:
            self.client = Client(address, timeout=20)
        except (OSError, TimeoutError) as failure:
            raise ClusterError(f"--scheduler: cannot reach {address}: {failure}") from None
        self.game = game
        self.days = days
        self.profile = profile
        self.archives = {}

    def workers(self):
        return sorted(self.client.scheduler_info().get("workers", {}))

    def _archive(self, assets):
        if assets is None:
            return None
        if assets not in self.archives:
            self.archives[assets] = remote.archive(assets)
        return self.archives[assets]

    def start(self, played):
        self.played = played
        self.futures = []
        for campaign in played:
            campaign.status = "running"
            command = campaigns.game_command(self.game, campaign, self.days, self.profile, "{data}")
            command[command.index("--report") + 1] = "{report}"
            start = campaign.start
            environment = {k: v for k, v in start.environment().items() if k != "TOLVANE_ASSETS"}
            self.futures.append(self.client.submit(
                remote.play, command, environment, start.save_files(self.game), self._archive(start.assets),
                "report.json", pure=False, key=f"tolvane-campaign-{campaign.seed}-{id(campaign)}"))
        return [_Outcome(future, campaign, self.days) for future, campaign in zip(self.futures, played)]

    def stop(self):
        for future in self.futures:
            future.cancel()
        self.client.close()

    def finish(self):
        self.client.close()


class _Outcome:
    """A campaign's future that files what came back as the local runner would."""

    def __init__(self, future, campaign, days):
        self.future = future
        self.campaign = campaign
        self.days = days
        self.filed = False

    def done(self):
        return self.future.done()

    def result(self):
        if self.filed:
            return
        self.filed = True
        campaign = self.campaign
        try:
            came = self.future.result()
        except Exception as failure:  # noqa: BLE001  (whatever the worker raised fails only this campaign)
            campaign.status = "failed"
            campaign.message = f"the cluster could not play it: {failure}"
            return
        campaign.worker = came["worker"]
        with open(campaign.log, "w", encoding="utf-8") as log:
            log.write(came["stdout"])
            if came["stderr"]:
                log.write("--- the game's error output ---\n" + came["stderr"])
        for line in came["stdout"].splitlines():
            campaigns.read_progress(campaign, line)
        if came["report"] is not None:
            with open(campaign.report, "w", encoding="utf-8") as target:
                target.write(came["report"])
        campaigns.verdict(campaign, came["exitCode"], came["stderr"], self.days)
