"""One campaign played where a Dask worker runs: everything it needs travels with the call (the
command, the designer data as a tar archive, the starting save), and everything it made comes
back (exit status, output, report). Plain standard library, sent by value: a worker needs the
game and Python, nothing of the lab."""

import io
import os
import socket
import subprocess
import tarfile
import tempfile


def play(command, environment, files, assets_archive, report_name):
    """Runs `command` with "{data}" and "{report}" replaced by folders of its own. Returns
    {"exitCode", "stdout", "stderr", "report" (text or None), "worker"}."""
    try:
        from distributed import get_worker
        worker = get_worker().address
    except (ImportError, ValueError):
        worker = socket.gethostname()
    with tempfile.TemporaryDirectory(prefix="tolvane-balance-worker-") as folder:
        data = os.path.join(folder, "data")
        os.makedirs(data)
        for name, content in files.items():
            with open(os.path.join(data, name), "wb") as target:
                target.write(content)
        extra = dict(environment)
        if assets_archive is not None:
            assets = os.path.join(folder, "assets")
            with tarfile.open(fileobj=io.BytesIO(assets_archive), mode="r:gz") as archive:
                archive.extractall(assets, filter="data") if hasattr(tarfile, "data_filter") else archive.extractall(assets)
            extra["TOLVANE_ASSETS"] = assets
        report = os.path.join(folder, report_name)
        command = [part.replace("{data}", data).replace("{report}", report) for part in command]
        try:
            run = subprocess.run(command, capture_output=True, text=True, errors="replace",
                                 env=dict(os.environ, **extra))
        except OSError as failure:
            return {"exitCode": None, "stdout": "", "stderr": f"cannot start the game: {failure.strerror}",
                    "report": None, "worker": worker}
        text = None
        if os.path.isfile(report):
            with open(report, encoding="utf-8") as source:
                text = source.read()
        return {"exitCode": run.returncode, "stdout": run.stdout, "stderr": run.stderr, "report": text,
                "worker": worker}


def archive(folder):
    """The folder as a gzipped tar archive in memory."""
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w:gz") as target:
        for name in sorted(os.listdir(folder)):
            target.add(os.path.join(folder, name), arcname=name)
    return buffer.getvalue()
