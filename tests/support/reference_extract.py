#!/usr/bin/env python3
"""An independent reference of the EDL extraction, for the expected files of the golden cases.

Written apart from the C++ code on purpose, from the rules alone: it decodes a list the way the
loader does, reads each event line and the clip-name comments below it as they stand (no
removals, no pattern search), and prints the cue lines exactly as `tarvelin-cli extract` must
(UTF-8, LF after each line). With a choice of audio tracks (`--tracks A10-A13`) only the events
on one of the chosen channels give cue lines.

  reference_extract.py [--tracks LIST] FILE.edl print the cue lines of one list
  reference_extract.py --generate CASES_DIR     write CASES_DIR/*/cue-lines.txt from each case's
                                                list (input.edl, or the list input.path names),
                                                and cue-lines-tracks<LIST>.txt for every LIST
                                                in the case's tracks.txt (one a line)
  reference_extract.py --check CASES_DIR        regenerate into a temporary folder and compare
"""
import filecmp
import pathlib
import re
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from golden_cases import case_folders, case_input  # noqa: E402

# --- decoding -------------------------------------------------------------------------------

def _windows_1252_table():
    table = []
    for byte in range(256):
        try:
            table.append(bytes([byte]).decode("cp1252"))
        except UnicodeDecodeError:
            table.append(chr(byte))  # the five undefined bytes keep their code point
    return table


CP1252 = _windows_1252_table()

RTF_SKIPPED = {
    "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "fldinst", "themedata",
    "datastore", "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "header",
    "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "latentstyles",
    "colorschememapping", "revtbl", "filetbl",
}
RTF_CHARS = {"par": "\n", "line": "\n", "sect": "\n", "page": "\n", "row": "\n", "tab": "\t",
             "cell": "\t", "emdash": "\u2014", "endash": "\u2013", "lquote": "\u2018",
             "rquote": "\u2019", "ldblquote": "\u201c", "rdblquote": "\u201d",
             "bullet": "\u2022", "emspace": "\u2003"}
RTF_TOKEN = re.compile(rb"\\([a-zA-Z]{1,32})(-?\d+)? ?|\\'([0-9a-fA-F]{2})|\\(.)|([{}])|([\r\n])|(.)",
                       re.DOTALL)


def rtf_text(data):
    """Plain text of an RTF document: enough of the format for well-formed lists."""
    out = []
    skip_stack = [False]
    uc_stack = [1]
    pending = 0
    depth = 0
    pos = 0
    while pos < len(data):
        m = RTF_TOKEN.match(data, pos)
        pos = m.end()
        word, number, hexbyte, symbol, brace, newline, plain = m.groups()

        def put(ch):
            nonlocal pending
            if pending:
                pending -= 1
            elif not skip_stack[-1]:
                out.append(ch)

        if brace == b"{":
            pending = 0
            depth += 1
            skip_stack.append(skip_stack[-1])
            uc_stack.append(uc_stack[-1])
        elif brace == b"}":
            pending = 0
            depth -= 1
            skip_stack.pop()
            uc_stack.pop()
            if depth == 0:
                break
        elif newline:
            continue
        elif hexbyte:
            put(CP1252[int(hexbyte, 16)])
        elif symbol:
            if symbol in b"\\{}":
                put(symbol.decode("ascii"))
            elif symbol == b"*":
                skip_stack[-1] = True
            elif symbol == b"~":
                put("\u00a0")
        elif word:
            name = word.decode("ascii")
            if name == "u" and number is not None:
                pending = 0
                put(chr(int(number) & 0xFFFF))
                pending = uc_stack[-1]
            elif name == "uc":
                uc_stack[-1] = int(number or 0)
            elif name in RTF_SKIPPED:
                skip_stack[-1] = True
            elif name in RTF_CHARS:
                put(RTF_CHARS[name])
            elif pending:
                pending -= 1
        else:
            put(CP1252[plain[0]])
    return "".join(out)


def decode(data):
    if data.startswith(b"\xef\xbb\xbf"):
        return data[3:].decode("utf-8", errors="replace")
    if data.startswith(b"\xff\xfe"):
        return data[2:].decode("utf-16-le", errors="surrogatepass")
    if data.startswith(b"\xfe\xff"):
        return data[2:].decode("utf-16-be", errors="surrogatepass")
    if data.startswith(b"{\\rtf"):
        return rtf_text(data)
    return "".join(CP1252[b] for b in data)


def loaded_lines(text):
    """The file's lines: CR LF, LF CR, CR and LF each end one; a final break adds none."""
    parts = re.split(r"\r\n|\n\r|\r|\n", text)
    if parts and parts[-1] == "":
        parts.pop()
    return parts


# --- letters --------------------------------------------------------------------------------

def upper(ch):
    """The simple upper case of one character, as far as it can give an ASCII letter: a-z, and
    the dotless i and the long s, whose upper cases are I and S. Nothing else becomes a letter."""
    if "a" <= ch <= "z":
        return chr(ord(ch) - 32)
    return {"\u0131": "I", "\u017f": "S"}.get(ch, ch)


def starts_with_ignoring_case(text, start, word):
    """Whether text holds word (upper case ASCII) at start, letter case ignored."""
    if start + len(word) > len(text):
        return False
    return all(upper(text[start + i]) == word[i] for i in range(len(word)))


def is_ascii_letter_or_digit(ch):
    return "A" <= ch <= "Z" or "a" <= ch <= "z" or "0" <= ch <= "9"


# --- audio extensions -----------------------------------------------------------------------

EXTENSIONS = ("MP3", "WAV", "M4A", "AIFF", "AIF", "NEW")


def audio_extension_ends(text):
    """The end (exclusive) of every audio extension in text, in order.

    An audio extension is a dot and one of EXTENSIONS in any letter case, followed by the end of
    the text or by a character that is not an ASCII letter or digit. ".NEW" directly followed by
    a dot and a digit is the start of a copy suffix (".NEW.01"), not an extension. A dot starts
    at most one extension: ".AIF" followed by "F" is no AIF, so ".AIFF" is only AIFF.
    """
    ends = []
    for dot, ch in enumerate(text):
        if ch != ".":
            continue
        for extension in EXTENSIONS:
            end = dot + 1 + len(extension)
            if not starts_with_ignoring_case(text, dot + 1, extension):
                continue
            if end < len(text) and is_ascii_letter_or_digit(text[end]):
                continue
            if extension == "NEW" and text[end:end + 1] == "." and \
                    "0" <= text[end + 1:end + 2] <= "9":
                continue  # ("0" <= "" is false: a dot at the very end is no copy suffix)
            ends.append(end)
    return ends


def has_audio_extension(text):
    return bool(audio_extension_ends(text))


def clip_text(name):
    """The name up to and including its last audio extension; None when it has none."""
    ends = audio_extension_ends(name)
    return name[:ends[-1]] if ends else None


# --- the lines of a list --------------------------------------------------------------------

DIGITS2 = "[0-9][0-9]"
TIMECODE = ":".join([DIGITS2] * 4)
# Four timecodes one blank apart, anywhere on the line; the leftmost occurrence counts.
EVENT = re.compile("(%s) (%s) (%s) (%s)" % ((TIMECODE,) * 4))

# The labels of the clip-name comments, at the very start of a line.
FROM_LABELS = ("FROM CLIP NAME:", "*FROM CLIP NAME:", "* FROM CLIP NAME:", "*  FROM CLIP NAME:")
TO_LABELS = tuple(label.replace("FROM", "TO") for label in FROM_LABELS)

# Avid cuts a comment line after 82 characters and ends it with a blank; a line at least this
# long that ends in a blank may go on in the next line.
WRAPPED_LINE_LENGTH = 80


def event_timecodes(line):
    """(source in, source out, record in, record out) of an event line, or None."""
    found = EVENT.search(line)
    return found.groups() if found else None


def label_length(line, labels):
    """The length of the label line begins with, or None when it begins with none of them."""
    for label in labels:
        if starts_with_ignoring_case(line, 0, label):
            return len(label)
    return None


def comment_name(lines, index, label):
    """The name of the clip-name comment lines[index], whose label is label characters long.

    The name is the text after the colon without the one blank that belongs to the label, and
    with any continuation lines of a wrapped comment joined on: while the name has no audio
    extension, its last line is at least 80 characters long and ends in a blank, and the next
    line begins with an asterisk and holds no colon, that line goes on with the name; the blank
    at the end, the line break, the asterisk and one blank after it are dropped. Trailing blanks
    and TABs are then removed.
    """
    line = lines[index]
    name = line[label:]
    if name.startswith(" "):
        name = name[1:]
    pieces = [name]
    # Whether the name so far has an audio extension. A continuation can only change that near
    # its end ("... BLOCK.M " + "* P3"), so each join looks again at the last few characters of
    # the name together with the new text: an extension and what decides it (a following
    # character, or ".01" after ".NEW") span at most six characters. That keeps long chains of
    # continuation lines linear.
    found = has_audio_extension(name)
    tail = name
    while (not found and len(line) >= WRAPPED_LINE_LENGTH and line.endswith(" ")
           and index + 1 < len(lines) and lines[index + 1].startswith("*")
           and ":" not in lines[index + 1]):
        index += 1
        line = lines[index]
        more = line[2:] if line[1:2] == " " else line[1:]
        pieces[-1] = pieces[-1][:-1]  # the blank at the end of the line before
        pieces.append(more)
        seam = tail[:-1][-6:] + more  # the name's last characters up to its end
        found = has_audio_extension(seam)
        tail = seam[-7:]
    return "".join(pieces).rstrip(" \t")


def event_clip_name(lines, first, end):
    """The clip name of the event whose comments are lines[first:end]: its first FROM comment,
    or without one its first TO comment; None when it has neither."""
    for labels in (FROM_LABELS, TO_LABELS):
        for index in range(first, end):
            label = label_length(lines[index], labels)
            if label is not None:
                return comment_name(lines, index, label)
    return None


# --- the choice of audio tracks -------------------------------------------------------------

BAD_TRACK_LIST = ("Die Spurauswahl '%s' ist ungültig. Erlaubt sind Tonspuren von A1 bis A99, "
                  "einzeln oder als Bereich, durch Kommas getrennt, zum Beispiel A10-A13 oder "
                  "A9,A11-A12.")
BLANKS = " \t"
# One or two digits: the channels run from 1 to 99.
TRACK_ITEM = re.compile(r"[Aa]([0-9]{1,2})(?:-[Aa]?([0-9]{1,2}))?")


class TrackListError(ValueError):
    pass


def chosen_channels(text):
    """The set of channels a track list chooses, or None for no choice (an empty or blank text).

    Items are separated by commas, blanks around an item are ignored; an item is A<n>, A<n>-A<m>
    or A<n>-<m> with 1 <= n <= m <= 99, the letter in either case.
    """
    if text.strip(BLANKS) == "":
        return None
    channels = set()
    for item in text.split(","):
        match = TRACK_ITEM.fullmatch(item.strip(BLANKS))
        if not match:
            raise TrackListError(BAD_TRACK_LIST % text)
        first = int(match.group(1))
        last = int(match.group(2)) if match.group(2) is not None else first
        if not 1 <= first <= last <= 99:
            raise TrackListError(BAD_TRACK_LIST % text)
        channels.update(range(first, last + 1))
    return channels


def field_channels(field):
    """The audio channels of an event's track field: "A" 1, "A<n>" n, "AA" 1 and 2, "B" 1 (with
    picture), "V" and "NONE" none; a "/V" suffix adds picture only. Anything else: none."""
    name = "".join(upper(ch) for ch in field)
    if name.endswith("/V"):
        name = name[:-2]
    if name in ("A", "B"):
        return {1}
    if name == "AA":
        return {1, 2}
    numbered = re.fullmatch(r"A([0-9]{1,2})", name)
    if numbered and 1 <= int(numbered.group(1)) <= 99:
        return {int(numbered.group(1))}
    return set()


# An audio-channel line: AUD and one or more channel numbers, blank-separated.
AUD_LINE = re.compile(r"AUD((?:[ \t]+[0-9]{1,2})+)[ \t]*")


def aud_channels(line):
    """The channels of an "AUD" line ("AUD  3    4": 3 and 4), or none for any other line."""
    match = AUD_LINE.fullmatch("".join(upper(ch) for ch in line[:3]) + line[3:])
    if not match:
        return set()
    numbers = [int(number) for number in match.group(1).split()]
    return set(numbers) if all(1 <= number <= 99 for number in numbers) else set()


def event_channels(lines, index, end):
    """The audio channels of the event on lines[index]: those of its track field, the third
    blank-separated field before its four timecodes, and those of every AUD line among its
    lines (index + 1 up to end, the next event line)."""
    fields = re.split("[ \t]+", lines[index][:EVENT.search(lines[index]).start()].strip(BLANKS))
    channels = field_channels(fields[2]) if len(fields) >= 3 else set()
    for line in lines[index + 1:end]:
        channels |= aud_channels(line)
    return channels


def cue_lines(data, channels=None):
    """The cue lines of a list; with a set of channels only those of events on one of them."""
    lines = loaded_lines(decode(data))
    events = [(index, timecodes) for index, timecodes in
              ((index, event_timecodes(line)) for index, line in enumerate(lines))
              if timecodes is not None]
    cues = []
    for number, (index, timecodes) in enumerate(events):
        end = events[number + 1][0] if number + 1 < len(events) else len(lines)
        if channels is not None and not event_channels(lines, index, end) & channels:
            continue
        name = event_clip_name(lines, index + 1, end)
        text = None if name is None else clip_text(name)
        if text is not None:
            cues.append(timecodes[2] + " " * 6 + timecodes[3] + " " * 8 + text)
    return cues


def cue_text(data, channels=None):
    return "".join(line + "\n" for line in cue_lines(data, channels)).encode(
        "utf-8", errors="surrogatepass")


# --- golden case folders --------------------------------------------------------------------

TRACKS_FILE = "tracks.txt"


def case_track_lists(case):
    """The track lists a case is checked with: the lines of its tracks.txt, if it has one."""
    listed = case / TRACKS_FILE
    if not listed.is_file():
        return []
    return [line for line in listed.read_text(encoding="utf-8").splitlines() if line]


def tracks_name(prefix, track_list, suffix):
    return "%s-tracks%s%s" % (prefix, track_list, suffix)


def expected_files(case):
    """{file name: bytes} of every cue-line file a case folder must hold."""
    data = case_input(case).read_bytes()
    files = {"cue-lines.txt": cue_text(data)}
    for track_list in case_track_lists(case):
        files[tracks_name("cue-lines", track_list, ".txt")] = cue_text(
            data, chosen_channels(track_list))
    return files


def stored_files(case):
    """The cue-line files a case folder holds now."""
    return {path.name for path in case.glob("cue-lines*.txt")}


def generate(cases, target):
    for case in case_folders(cases):
        out = target / case.name
        out.mkdir(parents=True, exist_ok=True)
        files = expected_files(case)
        for stale in stored_files(out) - set(files):
            (out / stale).unlink()
        for name, data in files.items():
            (out / name).write_bytes(data)


def check(cases):
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        generate(cases, pathlib.Path(tmp))
        names = [case.name for case in case_folders(cases)]
        for name in names:
            fresh_files = stored_files(pathlib.Path(tmp) / name)
            for file in sorted(fresh_files | stored_files(cases / name)):
                expected = cases / name / file
                fresh = pathlib.Path(tmp) / name / file
                if not (expected.is_file() and fresh.is_file()
                        and filecmp.cmp(expected, fresh, shallow=False)):
                    print("differs: %s/%s" % (name, file), file=sys.stderr)
                    failures += 1
    if not names:
        print("no cases found in " + str(cases), file=sys.stderr)
        return 1
    print("%d cases, %d files differ" % (len(names), failures))
    return 1 if failures else 0


def main(argv):
    if len(argv) == 3 and argv[1] == "--generate":
        generate(pathlib.Path(argv[2]), pathlib.Path(argv[2]))
        return 0
    if len(argv) == 3 and argv[1] == "--check":
        return check(pathlib.Path(argv[2]))
    if len(argv) == 4 and argv[1] == "--tracks":
        try:
            channels = chosen_channels(argv[2])
        except TrackListError as error:
            print(error, file=sys.stderr)
            return 2
        sys.stdout.buffer.write(cue_text(pathlib.Path(argv[3]).read_bytes(), channels))
        return 0
    if len(argv) == 2:
        sys.stdout.buffer.write(cue_text(pathlib.Path(argv[1]).read_bytes()))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
