"""Variants of the designer data: a copy of an assets folder with some values changed.

An assignment is FILE:KEY=VALUE. FILE is a JSON file relative to the assets folder, KEY a dotted
path into it, VALUE JSON (a number, true, a list [3, 4]) or else a plain string. A designer value
that keeps its number under "value" beside its explanation ({"about": ..., "value": 400}) takes the
new value there, so `battle/structures.json:tower.baseMaxHealth=300` is enough.

A sweep is FILE:KEY=V1,V2,...: one arm per value. The values are split at commas outside brackets
and quotes, so a list value reads as it would be written: `zones.json:zoneLengths=[3,4],[4,4]`.
"""

import json
import os
import shutil
import subprocess
import tempfile


class VariantError(Exception):
    """A bad assignment or variant; its text says what is wrong."""


class Assignment:
    def __init__(self, file, keys, value, text):
        self.file = file
        self.keys = keys
        self.value = value
        self.text = text

    def as_json(self):
        return {"file": self.file, "key": ".".join(self.keys), "value": self.value}


def _value(text):
    try:
        return json.loads(text)
    except ValueError:
        return text


def _target(text, option):
    if ":" not in text or "=" not in text:
        raise VariantError(f"{option}: '{text}' is not FILE:KEY=VALUE")
    file, _, rest = text.partition(":")
    key, _, value = rest.partition("=")
    keys = [part for part in key.split(".")]
    if not file or not key or any(not part for part in keys):
        raise VariantError(f"{option}: '{text}' is not FILE:KEY=VALUE")
    if os.path.isabs(file) or ".." in file.replace("\\", "/").split("/"):
        raise VariantError(f"{option}: {file} is not a file inside the assets folder")
    return file, keys, value


def parse_assignment(text, option="--set"):
    file, keys, value = _target(text, option)
    return Assignment(file, keys, _value(value), text)


def _split_values(text):
    """`text` split at the commas that stand outside brackets, braces and quotes."""
    parts, depth, quoted, current = [], 0, False, ""
    for character in text:
        if character == '"':
            quoted = not quoted
        elif not quoted and character in "[{":
            depth += 1
        elif not quoted and character in "]}":
            depth -= 1
        if character == "," and depth == 0 and not quoted:
            parts.append(current)
            current = ""
        else:
            current += character
    parts.append(current)
    return parts


def parse_sweep(text):
    """The assignments of a sweep, one per value, in order."""
    file, keys, values = _target(text, "--sweep")
    parts = _split_values(values)
    if len(parts) < 2 or any(not part.strip() for part in parts):
        raise VariantError(f"--sweep: '{text}' needs two values or more, separated by commas")
    key = ".".join(keys)
    return [Assignment(file, keys, _value(part.strip()), f"{file}:{key}={part.strip()}") for part in parts]


def apply(folder, assignment):
    """Writes `assignment` into the copy of the assets in `folder`."""
    path = os.path.join(folder, assignment.file)
    try:
        with open(path, encoding="utf-8") as source:
            document = json.load(source)
    except FileNotFoundError:
        raise VariantError(f"{assignment.text}: the assets have no file {assignment.file}") from None
    except (OSError, ValueError) as failure:
        raise VariantError(f"{assignment.text}: cannot read {assignment.file}: {failure}") from None
    node = document
    for depth, key in enumerate(assignment.keys[:-1]):
        if not isinstance(node, dict) or key not in node:
            where = ".".join(assignment.keys[:depth + 1])
            raise VariantError(f"{assignment.text}: {assignment.file} has no key {where}")
        node = node[key]
    last = assignment.keys[-1]
    if not isinstance(node, dict) or last not in node:
        raise VariantError(f"{assignment.text}: {assignment.file} has no key {'.'.join(assignment.keys)}")
    if isinstance(node[last], dict) and "value" in node[last] and not isinstance(assignment.value, dict):
        node[last]["value"] = assignment.value
    else:
        node[last] = assignment.value
    with open(path, "w", encoding="utf-8") as target:
        json.dump(document, target, indent=2)
        target.write("\n")


def make(base, assignments, folder):
    """A copy of the assets folder `base` in `folder` (made anew) with `assignments` applied."""
    if os.path.exists(folder):
        shutil.rmtree(folder)
    shutil.copytree(base, folder)
    for assignment in assignments:
        apply(folder, assignment)
    return folder


def check(game, assets):
    """Loads `assets` through the game itself: a value it refuses is a VariantError with the
    game's own words (which name the file and the key)."""
    with tempfile.TemporaryDirectory(prefix="tolvane-balance-check-") as data:
        environment = dict(os.environ, TOLVANE_ASSETS=assets)
        try:
            run = subprocess.run([game, "--headless", "--frames", "2", "--data-dir", data], env=environment,
                                 capture_output=True, text=True, timeout=120)
        except (OSError, subprocess.TimeoutExpired) as failure:
            raise VariantError(f"the game could not try the assets in {assets}: {failure}") from None
    if run.returncode != 0:
        lines = [line for line in run.stderr.splitlines() if line.strip()]
        reason = lines[-1].removeprefix("tolvane: ") if lines else f"exit status {run.returncode}"
        raise VariantError(reason)


def campaign_days(assets):
    """How many days the campaign of `assets` holds (its zones' lengths added up), or None when
    the zones cannot be read (the game then says why)."""
    try:
        with open(os.path.join(assets, "zones.json"), encoding="utf-8") as source:
            lengths = json.load(source)["zoneLengths"]
        if isinstance(lengths, dict):
            lengths = lengths["value"]
        return sum(int(length) for length in lengths)
    except (OSError, ValueError, KeyError, TypeError):
        return None
