"""The lab's progress on the terminal: one bar redrawn in place, or plain lines when the output is
not a terminal (a log file, CI), so that nothing unreadable lands there."""

import sys
import time


def clock(seconds):
    seconds = int(round(seconds))
    hours, rest = divmod(seconds, 3600)
    return f"{hours}:{rest // 60:02d}:{rest % 60:02d}" if hours else f"{rest // 60}:{rest % 60:02d}"


def bar_line(campaigns, total_days, elapsed, width=30):
    """The bar's text for `campaigns` after `elapsed` seconds, out of `total_days` to play."""
    played = sum(min(campaign.days, total_days / max(len(campaigns), 1)) for campaign in campaigns)
    share = played / total_days if total_days else 1.0
    filled = int(round(share * width))
    running = sum(1 for campaign in campaigns if campaign.status == "running")
    failed = sum(1 for campaign in campaigns if campaign.status == "failed")
    gave_up = sum(1 for campaign in campaigns if campaign.status == "gave up")
    line = f"[{'#' * filled}{'-' * (width - filled)}] {share * 100:3.0f}%  {played:.2f}/{total_days} days"
    line += f"  {running} running"
    if gave_up:
        line += f"  {gave_up} gave up"
    if failed:
        line += f"  {failed} failed"
    line += f"  {clock(elapsed)}"
    if 0.0 < share < 1.0 and elapsed > 2.0:
        line += f", about {clock(elapsed / share - elapsed)} left"
    return line


class Progress:
    def __init__(self, campaigns, days, stream=None):
        self.campaigns = campaigns
        self.total_days = days * len(campaigns)
        self.stream = stream or sys.stderr
        self.on_terminal = self.stream.isatty()
        self.started = time.monotonic()
        self.reported = set()
        self.width = 0

    def elapsed(self):
        return time.monotonic() - self.started

    def show(self):
        """Redraws the bar (on a terminal) and says which campaigns ended since the last call."""
        for campaign in self.campaigns:
            if campaign.finished and campaign.seed not in self.reported:
                self.reported.add(campaign.seed)
                self._say(self._ended(campaign))
        if self.on_terminal:
            line = "balance: " + bar_line(self.campaigns, self.total_days, self.elapsed())
            self.stream.write("\r" + line.ljust(self.width))
            self.width = len(line)
            self.stream.flush()

    def finish(self):
        self.show()
        if self.on_terminal:
            self.stream.write("\n")
            self.stream.flush()

    def _ended(self, campaign):
        count = f"[{len(self.reported)}/{len(self.campaigns)}]"
        if campaign.status == "done":
            return f"balance: campaign {campaign.seed} done {count}"
        return f"balance: campaign {campaign.seed} {campaign.status} after {campaign.days:.2f} days: {campaign.message} {count}"

    def _say(self, text):
        if self.on_terminal:
            self.stream.write("\r" + text.ljust(self.width) + "\n")
            self.width = 0
        else:
            self.stream.write(text + "\n")
        self.stream.flush()
