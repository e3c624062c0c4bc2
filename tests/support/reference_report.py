#!/usr/bin/env python3
"""An independent reference for the music report (Musikfolge), for the expected report files.

Written from the report's rules, apart from the C++ code: file names and titles with regular
expressions, times as exact fractions (`fractions.Fraction`) with the rate as the exact value of
the double the cue list computation reads, the gap as the exact decimal typed, the durations
rounded up with `math.ceil` on the exact difference. Cue rows come from `reference_rows.py`, cue
lines of an EDL from `reference_extract.py` (with a choice of audio tracks, `--tracks`), the work
catalogue (`--catalogue`) from `reference_catalogue.py`.

Usage (output: the TSV form of "tarvelin-cli report --format tsv"):
  reference_report.py [OPTIONS] [--tracks LIST] --edl FILE.edl
  reference_report.py [OPTIONS] --cues FILE|-
  reference_report.py [OPTIONS] --rows FILE|-
      (rows as "tarvelin-cli rows" prints them)
      OPTIONS: [--fps RATE] [--decimal SEP] [--gap SECONDS] [--catalogue FILE.xlsx|FILE.csv]
  reference_report.py --generate DIR...
      writes report-fps<RATE>[-gap<SECONDS>].tsv (decimal comma) for the rates and gaps of
      MATRIX beside every case folder DIR/* with a list (input.edl or input.path, read through
      the extraction reference) or, without one, every non-empty DIR/*/cue-lines.txt
  reference_report.py --generate-catalogue DIR
      writes report-fps<RATE>[-tracks<LIST>].tsv for the rates of CATALOGUE_RATES, without a
      track choice and with each LIST of the folder's tracks.txt, into every catalogue case
      folder DIR/* (its list, and its catalogue.xlsx or catalogue.csv)
  reference_report.py --check-catalogue DIR
      regenerates those files into a temporary folder and compares
"""
import filecmp
import math
import pathlib
import re
import sys
import tempfile
from fractions import Fraction

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import reference_catalogue  # noqa: E402
import reference_extract  # noqa: E402
import reference_rows  # noqa: E402
from golden_cases import case_folders, case_input  # noqa: E402

# (rate, gap or None for the default) of every generated expected file.
MATRIX = [("24", None), ("25", None), ("30", None), ("29,97", None), ("30", "0"), ("24", "2,5"),
          ("25", "0,2")]

DEFAULT_GAP = Fraction(1)
AUDIO_EXTENSIONS = {".MP3", ".WAV", ".M4A", ".AIFF", ".AIF", ".NEW"}
DEBRIS = re.compile(r" TO CLIP NAME:", re.IGNORECASE | re.ASCII)
COPY_SUFFIX = re.compile(r"\.(?:SUB|COPY|NEW)\.[0-9]+\Z", re.IGNORECASE | re.ASCII)
TIMECODE = re.compile(r"([0-9]{2}):([0-9]{2}):([0-9]{2}):([0-9]{2})")
NO_RATE = "Keine Musikfolge: Die Bildrate '%s' ist nicht größer als null"


class ReportError(Exception):
    pass


def file_name(cell):
    name = cell.strip(" ")
    debris = DEBRIS.search(name)
    if debris:
        name = name[:debris.start()].strip(" ")
    while True:
        suffix = COPY_SUFFIX.search(name)
        if not suffix or not name[:suffix.start()].strip(" "):
            return name
        name = name[:suffix.start()].strip(" ")


def work_title(name):
    stem, dot, extension = name.rpartition(".")
    if dot and "." + extension.upper() in AUDIO_EXTENSIONS and stem.strip(" "):
        return stem.strip(" ")
    return name


def seconds(timecode, rate):
    match = TIMECODE.fullmatch(timecode)
    if not match:
        return None
    h, m, s, f = (int(group) for group in match.groups())
    return h * 3600 + m * 60 + s + Fraction(f) / rate


def read_gap(text, sep):
    """The exact decimal value of a gap text (digits, the separator, more digits)."""
    match = re.fullmatch(r" *\+?([0-9]*)(?:" + re.escape(sep) + r"([0-9]*))? *", text)
    if not match or not (match.group(1) or match.group(2)):
        raise ValueError(text)
    return Fraction((match.group(1) or "0") + "." + (match.group(2) or "0"))


def mm_ss(total):
    return "%02d:%02d" % (total // 60, total % 60)


def build(rows, rate_text, sep, gap):
    """rows: [in, out, length, title]. Returns (uses, totals, skipped)."""
    try:
        rate = reference_rows.read_rate(rate_text, sep)
    except reference_rows.ConversionError as error:
        raise ReportError(str(error))
    if rate <= 0:
        raise ReportError(NO_RATE % rate_text)
    by_name = {}
    skipped = 0
    for index, (tc_in, tc_out, _, title) in enumerate(rows):
        t_in, t_out = seconds(tc_in, rate), seconds(tc_out, rate)
        if t_in is None or t_out is None or t_out <= t_in:
            skipped += 1
            continue
        by_name.setdefault(file_name(title), []).append((t_in, t_out, index, tc_in, tc_out))

    uses = []  # [start, end, name, in text, out text]
    for name, timed in by_name.items():
        current = None
        for t_in, t_out, _, tc_in, tc_out in sorted(timed):
            if current is not None and t_in <= current[1] + gap:
                if t_out > current[1]:
                    current[1], current[4] = t_out, tc_out
                continue
            current = [t_in, t_out, name, tc_in, tc_out]
            uses.append(current)
    uses.sort(key=lambda use: (use[0], use[2]))

    totals = {}  # name -> [uses, seconds], in order of first use (dicts keep insertion order)
    numbered = []
    for number, (start, end, name, tc_in, tc_out) in enumerate(uses, 1):
        whole = math.ceil(end - start)
        numbered.append((number, work_title(name), name, tc_in, tc_out, whole))
        total = totals.setdefault(name, [0, 0])
        total[0] += 1
        total[1] += whole
    return numbered, totals, skipped


def escape(cell):
    return reference_rows.escape(cell)


def report_tsv(numbered, totals):
    lines = ["Nr\tTitel\tDatei\tIn\tOut\tDauer\tSekunden"]
    for number, title, name, tc_in, tc_out, whole in numbered:
        lines.append("\t".join([str(number), escape(title), escape(name), tc_in, tc_out,
                                mm_ss(whole), str(whole)]))
    lines += ["", "Titel\tDatei\tEinsätze\tGesamtdauer\tSekunden"]
    for name, (count, whole) in totals.items():
        lines.append("\t".join([escape(work_title(name)), escape(name), str(count), mm_ss(whole),
                                str(whole)]))
    all_seconds = sum(whole for _, whole in totals.values())
    lines.append("Gesamt\t\t%d\t%s\t%d" % (len(numbered), mm_ss(all_seconds), all_seconds))
    return b"".join(reference_rows.to_utf8(line) + b"\n" for line in lines)


CATALOGUE_HEADER = ("Nr\tTitel\tDatei\tIn\tOut\tDauer\tSekunden\tKomponist\tTextdichter\t"
                    "Bearbeiter\tVerlag\tArchiv-Nr.\tGEMA-Werknummer\tISRC\tNutzungsart\tHinweis")
NOT_IN_CATALOGUE = "nicht im Katalog"


def catalogue_report_tsv(numbered, catalogue):
    """The TSV form with a catalogue: the music uses with the catalogue's columns and Hinweis,
    the Summen of the music files, then the files the catalogue marks as not music."""
    found = {}

    def row_of(name):
        if name not in found:
            found[name] = reference_catalogue.find(catalogue, name)
        return found[name]

    lines = [CATALOGUE_HEADER]
    music = {}  # name -> [title, uses, seconds], in order of first use
    not_music = {}  # name -> [uses, seconds], in order of first use
    number = 0  # Nr counts the music uses only
    for _, _, name, tc_in, tc_out, whole in numbered:
        row = row_of(name)
        if row is not None and not row.music:
            total = not_music.setdefault(name, [0, 0])
            total[0] += 1
            total[1] += whole
            continue
        title = row.title() if row is not None and row.title() else work_title(name)
        copied = row.copied() if row is not None else [""] * len(reference_catalogue.COPIED)
        hint = "" if row is not None else NOT_IN_CATALOGUE
        total = music.setdefault(name, [title, 0, 0])
        total[1] += 1
        total[2] += whole
        number += 1
        lines.append("\t".join([str(number), escape(title), escape(name), tc_in, tc_out,
                                mm_ss(whole), str(whole)] + [escape(cell) for cell in copied]
                               + [hint]))
    lines += ["", "Titel\tDatei\tEinsätze\tGesamtdauer\tSekunden"]
    for name, (title, count, whole) in music.items():
        lines.append("\t".join([escape(title), escape(name), str(count), mm_ss(whole),
                                str(whole)]))
    all_seconds = sum(whole for _, _, whole in music.values())
    lines.append("Gesamt\t\t%d\t%s\t%d" % (number, mm_ss(all_seconds), all_seconds))
    if not_music:
        lines += ["", "Keine Musik\tEinsätze\tGesamtdauer\tSekunden"]
        for name, (count, whole) in not_music.items():
            lines.append("\t".join([escape(name), str(count), mm_ss(whole), str(whole)]))
    return b"".join(reference_rows.to_utf8(line) + b"\n" for line in lines)


def unescape(cell):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "r": "\r", "n": "\n"}.get(m.group(1), m.group(1)),
                  cell)


def rows_from_tsv(data):
    text = reference_rows.as_code_units(data.decode("utf-8", errors="replace"))
    return [[unescape(cell) for cell in line.split("\t")] for line in text.split("\n") if line]


def rows_from_cues(data, rate_text, sep):
    """The rows of a cue-line text in minutes-and-seconds mode, and the computation's failure."""
    rows = []
    failure = None
    try:
        reference_rows.compute_rows(reference_rows.cue_line_text(data), rate_text, True, sep, rows)
    except reference_rows.ConversionError as error:
        failure = str(error)
        rows.pop()  # the failing row: the report uses the rows before it
    return rows, failure


def run(data, kind, rate_text, sep, gap_text, catalogue=None, channels=None):
    """(stdout bytes, stderr text, exit code) as "tarvelin-cli report" must give them.
    catalogue: the rows of a work catalogue, or None; channels: the chosen audio channels of an
    EDL (reference_extract.chosen_channels), or None for every event."""
    gap = DEFAULT_GAP if gap_text is None else read_gap(gap_text, sep)
    failure = None
    if kind == "rows":
        rows = rows_from_tsv(data)
    else:
        if kind == "edl":
            data = reference_extract.cue_text(data, channels)
        rows, failure = rows_from_cues(data, rate_text, sep)
    try:
        numbered, totals, _ = build(rows, rate_text, sep, gap)
        if catalogue is None:
            out = report_tsv(numbered, totals)
        else:
            out = catalogue_report_tsv(numbered, catalogue)
    except ReportError as error:
        out = b""
        failure = failure or str(error)
    if failure is None:
        return out, "", 0
    shown = failure if failure and failure[-1] <= "." else failure + "."
    return out, shown + "\n", 1


def expected_name(rate, gap):
    return "report-fps%s%s.tsv" % (rate, "" if gap is None else "-gap" + gap)


def generate(folders):
    for folder in folders:
        for case in sorted(p for p in pathlib.Path(folder).iterdir() if p.is_dir()):
            edl = case_input(case)
            if edl is not None:
                data, kind = edl.read_bytes(), "edl"
            elif (case / "cue-lines.txt").is_file():
                data, kind = (case / "cue-lines.txt").read_bytes(), "cues"
            else:
                continue
            if kind == "edl" and not reference_extract.cue_text(data):
                # No music: nothing a report could show beyond the empty one; files of an
                # earlier run, when the list still gave cue lines, would be stale.
                for rate, gap in MATRIX:
                    (case / expected_name(rate, gap)).unlink(missing_ok=True)
                continue
            for rate, gap in MATRIX:
                out, err, code = run(data, kind, rate, ",", gap)
                if code != 0:
                    sys.exit(f"{case}: {err}")
                (case / expected_name(rate, gap)).write_bytes(out)


# --- catalogue cases ------------------------------------------------------------------------

# The rates of the expected reports of every catalogue case (the default gap, decimal comma).
CATALOGUE_RATES = ["25", "29,97"]


def case_catalogue(case):
    """The catalogue file of a catalogue case folder: its catalogue.xlsx or catalogue.csv."""
    found = [path for path in (case / "catalogue.xlsx", case / "catalogue.csv") if path.is_file()]
    if len(found) != 1:
        raise ValueError(f"{case} must hold one catalogue.xlsx or catalogue.csv")
    return found[0]


def catalogue_expected_name(rate, track_list):
    suffix = "" if track_list is None else "-tracks" + track_list
    return "report-fps%s%s.tsv" % (rate, suffix)


def catalogue_case_files(case):
    """{file name: bytes} of every expected report of a catalogue case."""
    data = case_input(case).read_bytes()
    catalogue = reference_catalogue.read(case_catalogue(case))
    files = {}
    for track_list in [None] + reference_extract.case_track_lists(case):
        channels = None if track_list is None else reference_extract.chosen_channels(track_list)
        for rate in CATALOGUE_RATES:
            out, err, code = run(data, "edl", rate, ",", None, catalogue, channels)
            if code != 0:
                sys.exit(f"{case}: {err}")
            files[catalogue_expected_name(rate, track_list)] = out
    return files


def generate_catalogue(root, target):
    for case in case_folders(root):
        out = target / case.name
        out.mkdir(parents=True, exist_ok=True)
        files = catalogue_case_files(case)
        for stale in {path.name for path in out.glob("report-*.tsv")} - set(files):
            (out / stale).unlink()
        for name, data in files.items():
            (out / name).write_bytes(data)


def check_catalogue(root):
    root = pathlib.Path(root)
    cases = case_folders(root)
    if not cases:
        print("no cases found in " + str(root), file=sys.stderr)
        return 1
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        generate_catalogue(root, tmp)
        for case in cases:
            names = ({path.name for path in (tmp / case.name).glob("report-*.tsv")} |
                     {path.name for path in case.glob("report-*.tsv")})
            for name in sorted(names):
                expected, fresh = case / name, tmp / case.name / name
                if not (expected.is_file() and fresh.is_file()
                        and filecmp.cmp(expected, fresh, shallow=False)):
                    print("differs: %s/%s" % (case.name, name), file=sys.stderr)
                    failures += 1
    print("%d catalogue cases, %d files differ" % (len(cases), failures))
    return 1 if failures else 0


def main(args):
    if args and args[0] == "--generate":
        generate(args[1:])
        return 0
    if len(args) == 2 and args[0] == "--generate-catalogue":
        generate_catalogue(pathlib.Path(args[1]), pathlib.Path(args[1]))
        return 0
    if len(args) == 2 and args[0] == "--check-catalogue":
        return check_catalogue(args[1])
    rate, sep, gap, kind, path = "25", ",", None, "cues", "-"
    catalogue_path, track_list = None, None
    while args:
        arg = args.pop(0)
        if arg == "--fps":
            rate = args.pop(0)
        elif arg == "--decimal":
            sep = args.pop(0)
        elif arg == "--gap":
            gap = args.pop(0)
        elif arg == "--catalogue":
            catalogue_path = args.pop(0)
        elif arg == "--tracks":
            track_list = args.pop(0)
        elif arg in ("--edl", "--cues", "--rows"):
            kind, path = arg[2:], args.pop(0)
        else:
            print(__doc__, file=sys.stderr)
            return 2
    channels = None
    if track_list is not None:
        if kind != "edl":
            print("--tracks gilt nur für eine EDL (--edl).", file=sys.stderr)
            return 2
        try:
            channels = reference_extract.chosen_channels(track_list)
        except reference_extract.TrackListError as error:
            print(error, file=sys.stderr)
            return 2
    catalogue = None
    if catalogue_path is not None:
        try:
            catalogue = reference_catalogue.read(catalogue_path)
        except reference_catalogue.CatalogueError as error:
            print(error, file=sys.stderr)
            return 1
    data = sys.stdin.buffer.read() if path == "-" else pathlib.Path(path).read_bytes()
    out, err, code = run(data, kind, rate, sep, gap, catalogue, channels)
    sys.stdout.buffer.write(out)
    sys.stderr.write(err)
    return code


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
