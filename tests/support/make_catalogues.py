#!/usr/bin/env python3
"""Writes the work catalogues of tests/data/catalogue-cases/*/ (catalogue.csv or catalogue.xlsx).

Each catalogue is written the way its kind of writer writes it: CSV as German Excel saves it
(";" and Windows-1252, CR LF, quotes around cells holding ";", quotes or line breaks), as other
programs do ("," UTF-8 with a byte-order mark; TAB; ";" UTF-8 without one), workbooks by
openpyxl with their texts moved into a shared string table as Excel keeps them (number and
boolean cells beside them), by LibreOffice (`soffice --headless
--convert-to xlsx` of a CSV, or of an openpyxl workbook for the round trip of the exported
workbook), and one put together by hand with inline strings, rich-text runs and a formula's
string result. The workbooks carry the writers' own time stamps, so running this again changes
their bytes but not their cells; the expected reports then come from reference_report.py
(scripts/regenerate-expected.sh).

Usage: make_catalogues.py [SOFFICE]     (SOFFICE default: soffice)
Needs openpyxl (Debian's python3-openpyxl).
"""
import csv
import io
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

import openpyxl

ROOT = pathlib.Path(__file__).resolve().parents[2] / "tests" / "data" / "catalogue-cases"


def csv_bytes(rows, delimiter, encoding, line_end, bom=False):
    """rows as a CSV file; cells holding the separator, a quote or a line break are quoted, as
    Excel and LibreOffice do (a line break inside a cell stays as it is, LF)."""
    out = io.StringIO(newline="")
    csv.writer(out, delimiter=delimiter, quotechar='"', lineterminator=line_end,
               quoting=csv.QUOTE_MINIMAL).writerows(rows)
    return (b"\xef\xbb\xbf" if bom else b"") + out.getvalue().encode(encoding)


def write(case, name, data):
    folder = ROOT / case
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def openpyxl_book(sheets):
    """An openpyxl workbook of (title, rows) sheets, in order; None cells stay empty."""
    book = openpyxl.Workbook()
    book.remove(book.active)
    for title, rows in sheets:
        sheet = book.create_sheet(title)
        for row in rows:
            sheet.append(row)
    return book


INLINE_CELL = re.compile(r'<c r="([A-Z]+[0-9]+)"( s="[0-9]+")? t="inlineStr"><is>(<t[^>]*>.*?</t>)</is></c>')
EMPTY_INLINE_CELL = re.compile(r'<c r="[A-Z]+[0-9]+"(?: s="[0-9]+")? t="inlineStr"></c>')
NUMBER_CELL = re.compile(r'(<c r="[A-Z]+[0-9]+"(?: s="[0-9]+")?) t="n"><v>([^<]*)</v>')
SHARED_STRINGS_TYPE = ("application/vnd.openxmlformats-officedocument.spreadsheetml."
                       "sharedStrings+xml")
SHARED_STRINGS_REL = ("http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                      "sharedStrings")


def excel_style(data):
    """An openpyxl workbook rewritten the way Excel stores its cells: every text in one shared
    string table (Debian's openpyxl writes inline strings), number cells without a type and with
    Excel's capital E."""
    table = {}

    def shared(match):
        index = table.setdefault(match.group(3), len(table))
        return '<c r="%s"%s t="s"><v>%d</v></c>' % (match.group(1), match.group(2) or "", index)

    def number(match):
        return '%s><v>%s</v>' % (match.group(1), match.group(2).upper())

    source = zipfile.ZipFile(io.BytesIO(data))
    parts = {name: source.read(name) for name in source.namelist()}
    count = 0
    for name in parts:
        if name.startswith("xl/worksheets/sheet"):
            text = parts[name].decode("utf-8")
            count += len(INLINE_CELL.findall(text))
            text = NUMBER_CELL.sub(number, INLINE_CELL.sub(shared, text))
            text = EMPTY_INLINE_CELL.sub("", text)  # an empty text: Excel keeps no cell
            parts[name] = text.encode("utf-8")
    parts["xl/sharedStrings.xml"] = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" '
        'uniqueCount="%d">%s</sst>' % (count, len(table), "".join(
            "<si>%s</si>" % text for text in table))).encode("utf-8")
    parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace(
        b"</Types>", b'<Override PartName="/xl/sharedStrings.xml" ContentType="%s"/></Types>'
        % SHARED_STRINGS_TYPE.encode("ascii"))
    parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace(
        b"</Relationships>", b'<Relationship Type="%s" Target="sharedStrings.xml" '
        b'Id="rIdSharedStrings"/></Relationships>' % SHARED_STRINGS_REL.encode("ascii"))
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as book:
        for name, part in parts.items():
            book.writestr(source.getinfo(name) if name in source.namelist() else name, part)
    return out.getvalue()


def soffice_convert(soffice, source, infilter=None):
    """The bytes of the xlsx LibreOffice writes for source (a private profile, run once)."""
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        (tmp / "in").mkdir()
        shutil.copy(source, tmp / "in" / source.name)
        command = [soffice, "-env:UserInstallation=" + (tmp / "profile").as_uri(), "--headless"]
        if infilter:
            command.append("--infilter=" + infilter)
        command += ["--convert-to", "xlsx", "--outdir", str(tmp / "out"),
                    str(tmp / "in" / source.name)]
        subprocess.run(command, check=True, capture_output=True, timeout=300)
        return (tmp / "out" / (source.stem + ".xlsx")).read_bytes()


# --- 12_16 TL01 MUSIC, openpyxl rewritten as Excel stores its cells -----------------------------
# The Katalog sheet comes second; the first sheet also has a Datei column and must be passed by.
# Exact names, patterns in any letter case, a pattern before an exact row (the pattern wins),
# "nein", a boolean FALSE and a number 0 in Musik, number cells, an empty Titel, an unknown
# column, an empty row and a row without Datei.
REEL_12_16_OPENPYXL = [
    ["Titel", "Datei", "Komponist", "Verlag", "Archiv-Nr.", "GEMA-Werknummer", "ISRC",
     "Nutzungsart", "Musik", "Bemerkung"],
    ["Counter Suit", "BFD_COUNTER SUIT.MP3", "Ben F. Davis", "BFD Music", "BFD 012-07", 12345678,
     "DE-A12-19-00001", "Hintergrund", "ja", "Lieblingsstück"],
    [None, "bfd_*.mp3", "Ben F. Davis", "BFD Music", None, None, None, "Hintergrund", None, None],
    ["Chili (nie benutzt: das Muster davor passt zuerst)", "BFD_CHILI.MP3", "Niemand", None, None,
     None, None, None, "ja", None],
    [None, "BENJAMINDAVIS_*", "Benjamin Davis", "Davis Publishing", None, 7654321.0, None,
     "Titelmusik", "Ja", None],
    ["Trommeln", "PSM_*_FB.MP3", "PSM", None, None, None, None, None, "nein", "Geräusch"],
    [None, "?? SFP *", "SFP Library", "Sound For Picture", None, None, None, "Hintergrund", None,
     None],
    [None, None, None, None, None, None, None, None, None, None],
    ["Ohne Datei", None, "wird übersprungen", None, None, None, None, None, None, None],
    [None, "ZZ_*", "Zeitzeichen", None, None, None, None, None, False, None],
    [None, "PJP_*.AIF", "PJP", None, None, None, None, None, 0, None],
    ["Bitter Treat", "XCD249_06 BITTER TREAT.AIF", "Über Komponist", "Extreme", 1e20, 0.5, None,
     "Hintergrund", True, None],
    ["Absolute Truths Appear", "xmt122_13* absolute truths appear.aif", "Extreme Music",
     "Extreme", "XMT122", None, None, None, None, None],
    [None, "SFP CD??? * SFP *.MP3", "SFP Library", "Sound For Picture", None, None, None, None,
     "", None],
]
FIRST_SHEET = [
    ["Datei", "Titel", "Musik"],
    ["*", "Falsches Blatt", "nein"],
]


# --- 12_16 TL01 MUSIC, LibreOffice from a CSV ---------------------------------------------------
# Header names in other letter cases and with blanks, "Archiv-Nr" without its dot, the Datei
# column not first; LibreOffice stores the digits as number cells; the sheet is named after the
# CSV file, so the first sheet counts.
REEL_12_16_LIBREOFFICE = [
    ["MUSIK", " titel ", "DATEI", "komponist", "Archiv-Nr", "GEMA-WERKNUMMER", "Verlag"],
    ["", "Shocker", "benjamindavis_shocker.mp3", "Benjamin Davis", "BD-01", "12345678",
     "Davis Publishing"],
    ["no", "", "PSM_BAD BOY DNB_FB.MP3", "", "", "", ""],
    ["n", "", "psm_chase blaze no melody_fb.mp3", "", "", "", ""],
    ["0", "Flug", "10 SFP FLIGHT OF THE BLUE SUN.MP3", "", "", "", ""],
    ["ja", "Highway Robbery", "ITG1143_12_ITG HIGHWAY ROBBERY INST.MP3", "ITG", "1143", "42",
     "Image Tracks & Gems"],
    ["Ja", "", "*BED*", "Bettenmacher", "", "", "Sound For Picture"],
    ["", "", "*.aif", "AIF-Archiv", "", "", ""],
]


# --- TEST.edl: the exported workbook's round trip through LibreOffice -----------------------
# An openpyxl workbook with the sheets of an export (Musikfolge first, Katalog after it),
# converted by LibreOffice: the Katalog sheet counts. Stems of a temp mix: dialogue, effects and
# atmospheres are not music.
TEST_MUSIKFOLGE = [
    ["Nr", "Titel", "Datei"],
    [1, "TC R1 V6 TEMP2 M DX", "TC R1 V6 TEMP2 M DX.WAV"],
]
TEST_KATALOG = [
    ["Datei", "Titel", "Komponist", "Textdichter", "Bearbeiter", "Verlag", "Archiv-Nr.",
     "GEMA-Werknummer", "ISRC", "Nutzungsart", "Musik"],
    ["TC R1 V6 TEMP2 ST MX.WAV", "Temp-Musik Rolle 1", "Anna Beispiel", "", "Bert Bearbeiter",
     "Eigenverlag", "", 98765432, "", "Hintergrund", "ja"],
    ["* DX*.WAV", "", "", "", "", "", "", None, "", "", "nein"],
    ["*dx m.wav", "nie benutzt", "", "", "", "", "", None, "", "", "ja"],
    ["* FX*.WAV", "", "", "", "", "", "", None, "", "", "nein"],
    ["*BG*", "", "", "", "", "", "", None, "", "", "n"],
    ["TC R1 V1.2 TEMP1 FX ST.WAV", "", "", "", "", "", "", None, "", "", "No"],
]


# --- INS4_R1_DX_092117: ";" Windows-1252, as German Excel saves it ------------------------------
# Umlauts and the Windows-1252 letters beyond Latin-1, cells with ";", quotes and line breaks,
# blanks around cells, Titel twice (the first counts), an empty row and a row without Datei.
INS4 = [
    ["Datei", "Titel", "Komponist", "Textdichter", "Bearbeiter", "Verlag", "Archiv-Nr.",
     "GEMA-Werknummer", "ISRC", "Nutzungsart", "Musik", "Titel"],
    ["CASSIDY NABER -KF-2 TAKES.MP3", "Kf-2; alle Takes", "Cassidy Naber", "Jürgen Möller",
     "Zoë Weiß", "Musikverlag Größe & Söhne\nHamburg", "CN-2", "12345678", "DE-X12-17-00042",
     "Hintergrund", "ja", "zweite Titel-Spalte"],
    ["CARTER SAND - GHOST BOY.MP3", "Ghost Boy", "  Carter Sand  ", 'Carter "CS" Sand', "",
     "Edition „Nord“ – 2017 €", "", "", "", "Titelmusik", "", ""],
    ["*take*.m4a", "Sprachaufnahme", "", "", "", "", "", "", "", "", "nein", ""],
    ["ANTI-RUSSIA_ANTI-COMMUNISM_EDUCATIONALVIDEO_1952.MP3", "Archivton", "", "", "", "",
     "", "", "", "", "NEIN", ""],
    ["", "", "", "", "", "", "", "", "", "", "", ""],
    ["", "Ohne Datei", "übersprungen", "", "", "", "", "", "", "", "", ""],
]


# --- the A1-A15 reel: "," UTF-8 with byte-order mark ----------------------------------------------
SPUREN = [
    ["Datei", "Titel", "Komponist", "Verlag", "Archiv-Nr.", "ISRC", "Musik"],
    ["*CHRISROE.WAV", "", "Chris Roe", "Eigenproduktion", "", "", "ja"],
    ["AMBIENT PIANO 04 CHRISROE.WAV", "nie benutzt", "", "", "", "", "ja"],
    ["SFP CD??? *", "", "", "Sound For Picture, London", "SFP CD341", "", ""],
    ["bfd_counter suit.mp3", "Counter Suit 🎻", "Ben F. Davis", "BFD Music", "BFD 012-07",
     "DE-A12-19-00001", ""],
    ["*__*.wav", "", "", "", "", "", "n"],
    ["?? WATER, *", "", "", "", "", "", "no"],
    ["INTERVIEW FISCHER T012.WAV", "", "", "", "", "", "Nein"],
    ["VO FOLGE 3 TAKE ?.WAV", "", "", "", "", "", "0"],
]


# --- every track field: TAB, UTF-8, CR line ends, no Musik column --------------------------------
SPURFELDER = [
    ["Datei", "Titel", "Komponist", "Verlag"],
    ["*MIT BILD.*", "Mit Bild", "Bildkomponist", "Bildverlag"],
    ["STEREO THEMA.WAV", "Das Thema", "Thema Komponist", ""],
    ["KLEINE SPUR.MP3", "", "klein", ""],
    ["??????.WAV", "Sechs Zeichen", "", ""],
    ["*.WAV", "", "Wav Komponist", "Wav Verlag"],
]


# --- letters beyond A to Z: ";" UTF-8 without byte-order mark, LF ------------------------------
# ß stays ß (GROSSE does not match GROßE), é/ñ/ø/œ/š/ž/ÿ match their capitals.
KORREKTUREN = [
    ["Datei", "Titel", "Komponist", "Musik"],
    ["GROSSE FREIHEIT.MP3", "falsch: SS ist nicht ß", "", ""],
    ["große freiheit.mp3", "Große Freiheit", "Hans Albers", ""],
    ["café del mar.wav", "", "José Padilla", ""],
    ["señorita.wav", "Señorita", "", ""],
    ["øresund œuvre - šžÿ.mp3", "Øresund", "Œ Š Ž Ÿ", ""],
    ["müller*", "", "Müller", ""],
    ["HANDGESCHRIEBEN.MP3", "Handgeschrieben", "", ""],
    ["été à paris.m4a", "Été à Paris", "", ""],
    ["atmo wind.aif", "", "", "nein"],
    ["WIND ????.AIFF", "", "", "nein"],
]


# --- Avid copies: a workbook put together by hand ---------------------------------------------
def inline(ref, text):
    return ('<c r="%s" t="inlineStr"><is><t xml:space="preserve">%s</t></is></c>'
            % (ref, xml_text(text)))


def xml_text(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def hand_made_workbook():
    """Sheets "Notizen" and "katalog" (the catalogue, found by its name in any letter case):
    inline strings, a shared string of two rich-text runs, a formula with a string result, a
    boolean, number cells (integers, 0.5, 1.5e-07, 1e+20), a cell of blanks only."""
    content_types = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
        'relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-'
        'officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.'
        'openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.'
        'openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.'
        'openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
        '</Types>')
    root_rels = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        'relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    workbook = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
        'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
        '<sheets><sheet name="Notizen" sheetId="1" r:id="rId1"/>'
        '<sheet name="katalog" sheetId="2" r:id="rId2"/></sheets></workbook>')
    workbook_rels = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        'relationships/worksheet" Target="worksheets/sheet1.xml"/>'
        '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        'relationships/worksheet" Target="worksheets/sheet2.xml"/>'
        '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        'relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    shared = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" '
        'uniqueCount="2">'
        '<si><r><rPr><b/></rPr><t xml:space="preserve">AMBIENT PIANO </t></r>'
        '<r><t>04 CHRISROE.WAV</t></r></si>'
        '<si><t>Datei</t></si></sst>')
    sheet_head = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                  '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                  '<sheetData>')
    notes = (sheet_head +
             '<row r="1">' + '<c r="A1" t="s"><v>1</v></c>' + inline("B1", "Musik") + '</row>'
             '<row r="2">' + inline("A2", "*") + inline("B2", "nein") + '</row>'
             '</sheetData></worksheet>')
    header = ["Datei", "Titel", "Komponist", "Verlag", "Archiv-Nr.", "GEMA-Werknummer", "ISRC",
              "Nutzungsart", "Musik"]
    letters = "ABCDEFGHI"
    rows = ['<row r="1">' + "".join(inline(letters[i] + "1", name)
                                    for i, name in enumerate(header)) + '</row>']
    rows.append(
        '<row r="2"><c r="A2" t="s"><v>0</v></c>' + inline("B2", "Ambient Piano Nr. 4") +
        '<c r="C2" t="str"><f>"Chris"&amp;" Roe"</f><v>Chris Roe</v></c>' +
        inline("D2", "Eigenproduktion") + '<c r="E2"><v>4711</v></c>'
        '<c r="F2"><v>12345678</v></c><c r="G2"><v>1.5E-7</v></c><c r="H2"><v>0.5</v></c>'
        '<c r="I2" t="b"><v>1</v></c></row>')
    rows.append(
        '<row r="3">' + inline("A3", "  BFD_COUNTER SUIT.MP3  ") + inline("B3", "   ") +
        inline("C3", "Ben F. Davis") + '<c r="E3"><v>1E+20</v></c></row>')
    rows.append(
        '<row r="5">' + inline("A5", "zz_way back ??bpm.mp3") + inline("B5", "Way Back") +
        '<c r="I5" t="b"><v>0</v></c></row>')
    catalogue = sheet_head + "".join(rows) + '</sheetData></worksheet>'
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as book:
        for name, text in [("[Content_Types].xml", content_types), ("_rels/.rels", root_rels),
                           ("xl/workbook.xml", workbook),
                           ("xl/_rels/workbook.xml.rels", workbook_rels),
                           ("xl/sharedStrings.xml", shared),
                           ("xl/worksheets/sheet1.xml", notes),
                           ("xl/worksheets/sheet2.xml", catalogue)]:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            book.writestr(info, text.encode("utf-8"))
    return out.getvalue()


def main(args):
    soffice = args[0] if args else "soffice"
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)

        book = openpyxl_book([("Musikfolge", FIRST_SHEET), ("Katalog", REEL_12_16_OPENPYXL)])
        book.save(tmp / "openpyxl.xlsx")
        write("12-16-xlsx-excel-art", "catalogue.xlsx",
              excel_style((tmp / "openpyxl.xlsx").read_bytes()))

        (tmp / "werkliste.csv").write_bytes(
            csv_bytes(REEL_12_16_LIBREOFFICE, ",", "utf-8", "\n"))
        write("12-16-xlsx-libreoffice", "catalogue.xlsx",
              soffice_convert(soffice, tmp / "werkliste.csv", "CSV:44,34,76,1"))

        book = openpyxl_book([("Musikfolge", TEST_MUSIKFOLGE), ("Katalog", TEST_KATALOG)])
        book.save(tmp / "export.xlsx")
        write("test-xlsx-libreoffice-rundreise", "catalogue.xlsx",
              soffice_convert(soffice, tmp / "export.xlsx"))

        write("ins4-csv-excel-cp1252", "catalogue.csv", csv_bytes(INS4, ";", "cp1252", "\r\n"))
        write("spuren-csv-utf8-bom", "catalogue.csv",
              csv_bytes(SPUREN, ",", "utf-8", "\r\n", bom=True))
        write("spurfelder-tab-ohne-musik", "catalogue.csv",
              csv_bytes(SPURFELDER, "\t", "utf-8", "\r"))
        write("korrekturen-csv-buchstaben", "catalogue.csv",
              csv_bytes(KORREKTUREN, ";", "utf-8", "\n"))
        write("kopien-xlsx-von-hand", "catalogue.xlsx", hand_made_workbook())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
