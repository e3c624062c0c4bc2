#!/usr/bin/env python3
"""End-to-end checks of `tarvelin-cli extract` and of the tool's command line.

  cli_extract_test.py TARVELIN_CLI CASES_DIR

Every golden case must give its cue-lines.txt on standard output byte for byte, "Anzahl Titel: N"
on standard error and exit code 0. Then the command-line rules: usage errors exit 2, file
failures exit 1 with the German message, output that cannot be written exits 1, and the tool
never ends by a signal.
"""
import os
import pathlib
import subprocess
import sys
import tempfile

# harness first: it puts tests/support on the module path.
from harness import TIMEOUT_SECONDS, check, finish, run
from golden_cases import case_folders, case_input


def check_cases(cli, cases):
    count = 0
    for case in case_folders(cases):
        count += 1
        expected = (case / "cue-lines.txt").read_bytes()
        result = run([cli, "extract", str(case_input(case))])
        check(result.returncode == 0, case.name + " exit code", str(result.returncode))
        check(result.stdout == expected, case.name + " cue lines")
        titles = expected.count(b"\n")
        check(result.stderr == b"Anzahl Titel: %d\n" % titles, case.name + " count",
              result.stderr.decode("utf-8", "replace"))
    check(count > 0, "cases found")


def check_command_line(cli, cases):
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        sample = str(case_input(case_folders(cases)[0]))

        usage_errors = {
            "no_command": [],
            "unknown_command": ["zaubern"],
            "extract_without_file": ["extract"],
            "extract_two_files": ["extract", sample, sample],
            "unknown_option": ["extract", "--schnell", sample],
            "short_option": ["extract", "-x", sample],
        }
        for tag, args in usage_errors.items():
            result = run([cli, *args])
            check(result.returncode == 2, tag + " exits 2", str(result.returncode))
            check(b"Aufruf: tarvelin-cli" in result.stderr, tag + " prints usage")
            check(result.stdout == b"", tag + " nothing on stdout")

        result = run([cli, "--version"])
        check((result.returncode, result.stdout) == (0, b"tarvelin-cli 3.4.0\n"), "version")
        result = run([cli, "--help"])
        check(result.returncode == 0 and b"extract" in result.stdout, "help")
        result = run([cli, "extract", "--help"])
        check(result.returncode == 0 and
              result.stdout.startswith(b"Aufruf: tarvelin-cli extract"), "extract help")
        result = run([cli, "extract", "--", sample])
        check(result.returncode == 0, "double dash ends options", str(result.returncode))

        missing = tmp / "fehlt.edl"
        result = run([cli, "extract", str(missing)])
        check(result.returncode == 1, "missing file exits 1", str(result.returncode))
        check(result.stderr == (
            "Datei %s kann nicht geöffnet werden. Das System kann die angegebene Datei nicht "
            "finden\n" % missing).encode("utf-8"), "missing file message",
            result.stderr.decode("utf-8", "replace"))
        result = run([cli, "extract", str(tmp)])
        check(result.returncode == 1, "directory exits 1", str(result.returncode))
        check("ist ein Ordner".encode("utf-8") in result.stderr, "directory message")

        too_large = tmp / "gross.edl"
        with open(too_large, "wb") as out:
            out.truncate(16_777_216)
        result = run([cli, "extract", str(too_large)])
        check(result.returncode == 1, "too large exits 1", str(result.returncode))
        check("Die Datei ist zu groß".encode("utf-8") in result.stderr, "too large message")

        # Many cue lines, for the output failures below.
        big = tmp / "viele.edl"
        event = ("000001  MUSIK                            A     C        00:00:00:00 00:00:01:00 "
                 "01:00:00:00 01:00:01:00 \r\n*FROM CLIP NAME:  EIN LANGER TITEL.WAV\r\n")
        big.write_bytes((event * 20000).encode("ascii"))

        if os.path.exists("/dev/full"):
            with open("/dev/full", "wb") as full:
                result = subprocess.run([cli, "extract", str(big)], stdout=full,
                                        stderr=subprocess.PIPE, timeout=TIMEOUT_SECONDS)
            check(result.returncode == 1, "full disk exits 1", str(result.returncode))
            check(b"Die Ausgabe konnte nicht geschrieben werden" in result.stderr,
                  "full disk message")

        process = subprocess.Popen([cli, "extract", str(big)], stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        process.stdout.close()
        code = process.wait(timeout=TIMEOUT_SECONDS)
        check(code == 1, "closed pipe ends without a signal", str(code))


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    cli, cases = argv[1], pathlib.Path(argv[2])
    check_cases(cli, cases)
    check_command_line(cli, cases)
    return finish()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
