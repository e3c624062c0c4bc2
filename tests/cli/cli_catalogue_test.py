#!/usr/bin/env python3
"""End-to-end checks of the work catalogue and the choice of music tracks in tarvelin-cli.

  cli_catalogue_test.py TARVELIN_CLI DATA_DIR [--sample]

- every expected report of tests/data/catalogue-cases (report --catalogue [--tracks], written by
  the independent references) byte for byte;
- every cue-lines-tracks<LIST>.txt of tests/data/cases (extract --tracks) byte for byte, and
  report --tracks gives the report of those cue lines;
- the template: "catalogue" lists each file of the lists once, in order of first use, with the
  report's title and Musik "ja", as CSV and as a workbook, and loads back as a catalogue that
  names every file;
- failures: a bad track list is a bad command line (exit 2), a catalogue that cannot be used
  ends with its German message (exit 1) and writes nothing.
"""
import pathlib
import re
import sys
import tempfile

# harness first: it puts tests/support on the module path.
from harness import check, finish, locale_environment, run, sample_stride
from golden_cases import case_folders, case_input

ENV = locale_environment({"LC_ALL": "de_DE.UTF-8"})


def tool(cli, *args):
    return run([cli, *map(str, args)], env=ENV)


def check_catalogue_cases(cli, data, stride):
    count = 0
    for case in case_folders(data / "catalogue-cases"):
        catalogue = next(case.glob("catalogue.*"))
        for expected in sorted(case.glob("report-fps*.tsv"))[::stride]:
            match = re.fullmatch(r"report-fps(.+?)(?:-tracks(.+))?\.tsv", expected.name)
            tracks = ["--tracks", match.group(2)] if match.group(2) else []
            result = tool(cli, "report", "--fps", match.group(1), "--catalogue", catalogue,
                          *tracks, case_input(case))
            what = f"{case.name}/{expected.name}"
            check(result.returncode == 0 and result.stderr == b"", f"{what}: exit and stderr",
                  result.stderr.decode("utf-8", "replace"))
            check(result.stdout == expected.read_bytes(), f"{what}: report differs")
            count += 1
    check(count > 0, "catalogue cases found")


def check_track_cases(cli, data, stride):
    count = 0
    for case in case_folders(data / "cases"):
        for expected in sorted(case.glob("cue-lines-tracks*.txt"))[::stride]:
            tracks = expected.name[len("cue-lines-tracks"):-len(".txt")]
            listed = tool(cli, "extract", "--tracks", tracks, case_input(case))
            what = f"{case.name} --tracks {tracks}"
            check(listed.returncode == 0 and listed.stdout == expected.read_bytes(),
                  f"{what}: cue lines differ")
            lines = expected.read_bytes().count(b"\n")
            check(listed.stderr == b"Anzahl Titel: %d\n" % lines, f"{what}: count")
            if lines:
                report = tool(cli, "report", "--tracks", tracks, case_input(case))
                from_cues = tool(cli, "report", "--cues", expected)
                check(report.stdout == from_cues.stdout, f"{what}: report of the chosen events")
            count += 1
    check(count > 0, "track cases found")


def check_template(cli, data):
    music = case_input(data / "cases" / "sample-12-16-tl01-music")
    test = case_input(data / "cases" / "sample-test")
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        made = tool(cli, "catalogue", "--fps", "29,97", music)
        check(made.returncode == 0, "catalogue of one list", made.stderr.decode())
        csv = made.stdout
        check(csv.startswith(b"\xef\xbb\xbf"), "the template carries a byte-order mark")
        lines = csv[3:].decode("utf-8").split("\r\n")
        check(lines[0] == "Datei;Titel;Komponist;Textdichter;Bearbeiter;Verlag;Archiv-Nr.;"
                          "GEMA-Werknummer;ISRC;Nutzungsart;Musik", f"header: {lines[0]}")
        report = tool(cli, "report", "--fps", "29,97", music).stdout.decode().split("\n")
        summen = report[report.index("") + 2:-2]  # without the Gesamt line and the end
        rows = [line.split(";") for line in lines[1:-1]]
        check([(r[0], r[1]) for r in rows] == [tuple(s.split("\t")[1::-1]) for s in summen],
              "one row per file of the report, in order of first use, with its title")
        check(all(r[10] == "ja" and not any(r[2:10]) for r in rows), "Musik ja, the rest empty")

        # Two lists: the second adds only its new files.
        both = tool(cli, "catalogue", "--fps", "29,97", music, test)
        check(both.stdout.startswith(csv[:-2]) and len(both.stdout) > len(csv),
              "a second list adds its files after the first list's")

        # As a workbook, and back as a catalogue: every file found, no note, nothing else.
        book = folder / "katalog.xlsx"
        check(tool(cli, "catalogue", "--fps", "29,97", "--format", "xlsx", "-o", book,
                   music).returncode == 0, "catalogue --format xlsx")
        template = folder / "katalog.csv"
        template.write_bytes(csv)
        plain = tool(cli, "report", "--fps", "29,97", music).stdout
        for source in (template, book):
            loaded = tool(cli, "report", "--fps", "29,97", "--catalogue", source, music)
            text = loaded.stdout.decode()
            uses = text.split("\n\n")[0].split("\n")[1:]
            check(loaded.returncode == 0 and uses and all(u.endswith("\t") for u in uses),
                  f"{source.name}: every file in the catalogue", text[:300])
            check(text.split("\n\n")[1] == plain.decode().split("\n\n")[1],
                  f"{source.name}: the Summen as without a catalogue")
        check(tool(cli, "catalogue", "--format", "xlsx", music).returncode == 2,
              "xlsx needs -o")


def check_failures(cli, data):
    edl = case_input(data / "cases" / "fixture-zwoelf-titel")
    for bad in ("A0", "A100", "X5", "A3-", "A1-A2-A3"):
        result = tool(cli, "extract", "--tracks", bad, edl)
        check(result.returncode == 2 and "Spurauswahl" in result.stderr.decode(),
              f"--tracks {bad} is a bad command line", result.stderr.decode())
    check(tool(cli, "report", "--cues", "--tracks", "A1", edl).returncode == 2,
          "--tracks with --cues is a bad command line")
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        target = folder / "bericht.tsv"
        target.write_bytes(b"ALT")
        broken = folder / "kaputt.xlsx"
        broken.write_bytes(b"PK\x03\x04" + bytes(200))
        no_file_column = folder / "ohne.csv"
        no_file_column.write_bytes(b"Titel;Komponist\r\nA;B\r\n")
        for catalogue, reason in ((folder / "fehlt.csv", "kann nicht geöffnet werden"),
                                  (broken, "Der Werkkatalog kaputt.xlsx"),
                                  (no_file_column, "keine Spalte 'Datei'")):
            result = tool(cli, "report", "--catalogue", catalogue, "-o", target, edl)
            message = result.stderr.decode("utf-8", "replace")
            check(result.returncode == 1 and reason in message and result.stdout == b"",
                  f"{catalogue.name}: refused", message)
            check(target.read_bytes() == b"ALT", f"{catalogue.name}: nothing written")


def main(cli, data, argv):
    data = pathlib.Path(data)
    stride = sample_stride(argv)
    check_catalogue_cases(cli, data, stride)
    check_track_cases(cli, data, stride)
    check_template(cli, data)
    check_failures(cli, data)
    return finish()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv))
