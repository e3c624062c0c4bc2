#!/usr/bin/env python3
"""An independent reference of the work catalogue (Werkkatalog), for the music report reference.

Written from the catalogue's rules, apart from the C++ code: a CSV file read with the csv module
after decoding it as the rules say, an XLSX file read with openpyxl (imported only when one is
read), and file names matched against the Datei column by a plain wildcard match over UTF-16 code
units.

  reference_catalogue.py FILE.csv|FILE.xlsx     print the rows it reads (TAB-separated, escaped:
                                                the Musik cell as "ja"/"nein", then Datei and
                                                the copied columns)
"""
import contextlib
import csv
import io
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from reference_extract import CP1252  # noqa: E402

# The columns copied into the report, in the report's order.
COPIED = ["Komponist", "Textdichter", "Bearbeiter", "Verlag", "Archiv-Nr.", "GEMA-Werknummer",
          "ISRC", "Nutzungsart"]
COLUMNS = ["Datei", "Titel"] + COPIED + ["Musik"]
# Header text (trimmed, upper case) -> column.
HEADERS = {name.upper(): name for name in COLUMNS}
HEADERS["ARCHIV-NR"] = "Archiv-Nr."
NOT_MUSIC = {"NEIN", "NO", "N", "0"}
BLANKS = " \t"

NO_DATEI = "Der Werkkatalog %s hat keine Spalte Datei."
UNREADABLE = "Der Werkkatalog %s kann nicht gelesen werden: %s"


class CatalogueError(Exception):
    pass


# --- letters --------------------------------------------------------------------------------

def upper(ch):
    """The simple upper case of one character for matching: a-z, and the lower-case letters of
    Latin-1 and Latin Extended-A (U+00B5 up to U+017F) to their capitals; ß and every letter
    without a one-character capital stay; ÿ becomes Ÿ. Nothing else changes."""
    if ch < "a" or ch > "\u017f":
        return ch
    if ch <= "z":
        return chr(ord(ch) - 32)
    if ch < "\u00b5":
        return ch
    capital = ch.upper()
    return capital if len(capital) == 1 else ch


def upper_text(text):
    return "".join(upper(ch) for ch in text)


def code_units(text):
    """The UTF-16 code units of text, each as a one-character string (a surrogate of its own)."""
    data = text.encode("utf-16-le", "surrogatepass")
    return [chr(int.from_bytes(data[i:i + 2], "little")) for i in range(0, len(data), 2)]


def matches(pattern, name):
    """Whether name matches pattern as a whole: "*" any run of characters (also none), "?"
    exactly one UTF-16 code unit, every other character itself, letter case ignored."""
    p = [upper(ch) for ch in code_units(pattern)]
    n = [upper(ch) for ch in code_units(name)]
    # The usual two-pointer match with one saved star: linear in practice, never exponential.
    i = j = 0
    star, star_j = -1, 0
    while j < len(n):
        if i < len(p) and p[i] == "*":
            star, star_j = i, j
            i += 1
        elif i < len(p) and (p[i] == "?" or p[i] == n[j]):
            i += 1
            j += 1
        elif star >= 0:
            star_j += 1
            i, j = star + 1, star_j
        else:
            return False
    while i < len(p) and p[i] == "*":
        i += 1
    return i == len(p)


# --- the rows -------------------------------------------------------------------------------

class Row:
    """One catalogue row: its Datei (a name or pattern), its cells by column, music or not."""

    def __init__(self, cells):
        self.cells = cells
        self.datei = cells.get("Datei", "")
        self.music = upper_text(cells.get("Musik", "")) not in NOT_MUSIC

    def title(self):
        return self.cells.get("Titel", "")

    def copied(self):
        return [self.cells.get(column, "") for column in COPIED]


def rows_of_table(table, path):
    """The catalogue rows of a table (lists of cell texts, the first the header row)."""
    header = table[0] if table else []
    columns = {}
    for index, text in enumerate(header):
        column = HEADERS.get(upper_text(text.strip(BLANKS)))
        if column is not None and column not in columns.values():
            columns[index] = column
    if "Datei" not in columns.values():
        raise CatalogueError(NO_DATEI % path)
    rows = []
    for cells in table[1:]:
        trimmed = [cell.strip(BLANKS) for cell in cells]
        if not any(trimmed):
            continue
        row = Row({column: trimmed[index] if index < len(trimmed) else ""
                   for index, column in columns.items()})
        if row.datei:
            rows.append(row)
    return rows


def find(rows, name):
    """The first row whose Datei matches name, or None."""
    for row in rows:
        if matches(row.datei, name):
            return row
    return None


# --- CSV ------------------------------------------------------------------------------------

def csv_text(data):
    """UTF-8 (byte-order mark dropped) when the bytes are valid UTF-8, else Windows-1252."""
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        return "".join(CP1252[b] for b in data)
    return text[1:] if text.startswith("\ufeff") else text


def separator(text):
    """The first of ";", TAB or "," in the header line; ";" when it holds none."""
    header = re.split("[\r\n]", text, maxsplit=1)[0]
    found = [header.index(ch) for ch in ";\t," if ch in header]
    return header[min(found)] if found else ";"


def csv_table(data):
    text = csv_text(data)
    csv.field_size_limit(sys.maxsize)
    reader = csv.reader(io.StringIO(text, newline=""), delimiter=separator(text), quotechar='"',
                        doublequote=True, strict=False)
    return [list(row) for row in reader]


# --- XLSX -----------------------------------------------------------------------------------

def number_text(value):
    """The shortest decimal text of a number cell: the shortest round-trip form of the double,
    an integer-valued one without ".0" ("12345678", "0.5", "1e+20")."""
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def unescape_xstring(text):
    """Decodes the _xHHHH_ escapes of spreadsheet strings, as Excel does when it reads them."""
    return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), text)


def cell_text(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, (int, float)):
        return number_text(value)
    if isinstance(value, str):
        return unescape_xstring(value)
    return str(value)


@contextlib.contextmanager
def numbers_as_numbers():
    """openpyxl turns number cells with a date format into dates; the catalogue reads every
    number cell as its number, so the conversion is switched off while a workbook loads."""
    from openpyxl.worksheet import _reader
    original = _reader.from_excel
    _reader.from_excel = lambda value, *args, **kwargs: value
    try:
        yield
    finally:
        _reader.from_excel = original


def xlsx_table(path):
    import openpyxl
    with numbers_as_numbers():
        book = openpyxl.load_workbook(path, data_only=True)
    sheets = book.worksheets
    chosen = next((sheet for sheet in sheets if upper_text(sheet.title) == "KATALOG"), sheets[0])
    return [[cell_text(value) for value in row] for row in chosen.iter_rows(values_only=True)]


def read(path):
    """The rows of a catalogue file (.xlsx by its name, anything else as CSV)."""
    path = pathlib.Path(path)
    try:
        if path.suffix.lower() == ".xlsx":
            table = xlsx_table(path)
        else:
            table = csv_table(path.read_bytes())
    except (CatalogueError, ImportError):
        raise  # a missing openpyxl is the test machine's fault, not the catalogue's
    except Exception as error:  # noqa: BLE001 - any reading failure refuses the catalogue
        raise CatalogueError(UNREADABLE % (path, error))
    return rows_of_table(table, path)


def escape(cell):
    return (cell.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r")
            .replace("\n", "\\n"))


def main(args):
    if len(args) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        rows = read(args[0])
    except CatalogueError as error:
        print(error, file=sys.stderr)
        return 1
    for row in rows:
        cells = ["ja" if row.music else "nein", row.datei, row.title()] + row.copied()
        sys.stdout.buffer.write(("\t".join(escape(cell) for cell in cells) + "\n").encode(
            "utf-8", "surrogatepass"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
