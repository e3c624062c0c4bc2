"""What the end-to-end scripts of tarvelin-cli share: running a program, recording failed checks,
and reporting them all at the end with the exit code CTest reads.

A script checks many things and goes on after a failed check, so that one run shows every
difference: check() records a failure, finish() prints them and returns 1 if there was any.
Importing this module also puts tests/support on the module path, for the references and the
golden case helpers the scripts compare with.
"""
import os
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))

TIMEOUT_SECONDS = 120
LOCALE_VARIABLES = ("LC_ALL", "LC_NUMERIC", "LANG")

failures = []


def locale_environment(overrides=None):
    """The caller's environment without its locale variables, then overrides (LC_ALL=C when
    none are given), so that the tool's decimal separator is the one a check expects."""
    env = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
    env.update(overrides or {"LC_ALL": "C"})
    return env


def run(command, stdin=None, env=None):
    """Runs command (a list) to its end with its output captured; stdin is bytes or None, env
    None keeps the caller's environment."""
    return subprocess.run(command, input=stdin, capture_output=True, env=env,
                          timeout=TIMEOUT_SECONDS)


def check(condition, what, detail=""):
    """Records a failure named what (and detail, if given) unless condition holds."""
    if not condition:
        failures.append(what + (": " + detail if detail else ""))
    return condition


def sample_stride(argv):
    """Every how many golden files a script runs the tool: 5 with --sample after the two
    arguments (the sanitizer pass, where each start of the tool is slow), else 1."""
    return 5 if "--sample" in argv[3:] else 1


def finish(note=""):
    """Prints every recorded failure and their number; the exit code for CTest."""
    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(failures)} failure(s){note}")
    return 1 if failures else 0
