#!/usr/bin/env python3
"""The exported workbook in LibreOffice: its sheets, a SUM over the Dauer column that LibreOffice
itself evaluates equals the report's total, and the workbook's Katalog sheet, filled in by a
script and saved again by LibreOffice, loads as the work catalogue of the next report.

Usage: xlsx_libreoffice_test.py TARVELIN_CLI DATA_DIR SOFFICE

The workbook of "tarvelin-cli report --format xlsx" for the real music reel gets formula cells
=SUM(...) under its Dauer and Gesamtdauer columns (added with openpyxl); LibreOffice converts
every sheet to CSV with the cells as shown, and the sums must read as the Gesamt line of the TSV
report. A private LibreOffice profile keeps parallel runs apart.
"""
import csv
import pathlib
import subprocess
import sys
import tempfile

import openpyxl

# harness first: it puts tests/support on the module path.
from harness import check, finish
from golden_cases import case_input


def main(cli, data, soffice):
    edl = case_input(pathlib.Path(data) / "cases" / "sample-12-16-tl01-music")
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        book_path = folder / "musikfolge.xlsx"
        subprocess.run([cli, "report", "--fps", "30", "--format", "xlsx", "-o", str(book_path),
                        str(edl)], check=True)
        tsv = subprocess.run([cli, "report", "--fps", "30", str(edl)], check=True,
                             capture_output=True).stdout.decode("utf-8").splitlines()
        gesamt = tsv[-1].split("\t")
        total_text, total_seconds = gesamt[3], int(gesamt[4])

        book = openpyxl.load_workbook(book_path)
        check(book.sheetnames == ["Ausgang GEMA VB", "Musikfolge", "Summen", "Katalog"],
              f"sheets: {book.sheetnames}")
        uses = book["Musikfolge"]
        # The head stands above the table: its header row is the one that begins with "Nr".
        header = next(row for row in range(1, uses.max_row + 1)
                      if uses.cell(row=row, column=1).value == "Nr")
        first, last = header + 1, uses.max_row
        stored = sum(round(cell.value.total_seconds()) for (cell,) in
                     uses.iter_rows(min_row=first, max_row=last, min_col=6, max_col=6))
        check(stored == total_seconds, f"stored durations sum to {stored} s, not {total_seconds}")
        uses.cell(row=last + 2, column=8,
                  value=f"=SUM(F{first}:F{last})").number_format = "[mm]:ss"
        totals = book["Summen"]
        end = totals.max_row - 1  # the row above "Gesamt"
        duration = [c.value for c in totals[1]].index("Gesamtdauer") + 1
        letter = openpyxl.utils.get_column_letter(duration)
        totals.cell(row=end + 3, column=duration,
                    value=f"=SUM({letter}2:{letter}{end})").number_format = "[mm]:ss"
        with_sums = folder / "summen.xlsx"
        book.save(with_sums)

        profile = (folder / "profile").as_uri()
        subprocess.run([soffice, f"-env:UserInstallation={profile}", "--headless",
                        "--convert-to",
                        "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1",
                        "--outdir", str(folder), str(with_sums)],
                       check=True, capture_output=True, timeout=240)
        read = {}
        for sheet in ("Musikfolge", "Summen"):
            with open(folder / f"summen-{sheet}.csv", encoding="utf-8") as f:
                read[sheet] = list(csv.reader(f))
        shown_uses = read["Musikfolge"][last + 1][7]
        shown_totals = read["Summen"][end + 2][duration - 1]
        check(shown_uses == total_text and shown_totals == total_text,
              f"LibreOffice sums {shown_uses} and {shown_totals}, not {total_text}")
        check(read["Musikfolge"][first - 1][5] == tsv[1].split("\t")[5],
              f"first Dauer shown as {read['Musikfolge'][first - 1][5]}")
        check_catalogue_round_trip(cli, edl, book_path, folder, soffice, profile)
    return finish(f"; total {total_text}")


def check_catalogue_round_trip(cli, edl, book_path, folder, soffice, profile):
    """The loop of a series: export, fill the Katalog sheet in a spreadsheet program, load that
    workbook as the catalogue of the next report."""
    book = openpyxl.load_workbook(book_path)
    sheet = book["Katalog"]
    header = [cell.value for cell in sheet[1]]
    column = {name: header.index(name) + 1 for name in header}
    filled = {}
    for row in range(2, sheet.max_row + 1):
        name = sheet.cell(row=row, column=column["Datei"]).value
        composer = f"Komponist {row - 1}"
        sheet.cell(row=row, column=column["Komponist"], value=composer)
        if "CHILI" in name:
            sheet.cell(row=row, column=column["Musik"], value="nein")
        filled[name] = composer
    check(len(filled) > 50, f"Katalog lists {len(filled)} files")
    filled_path = folder / "ausgefuellt.xlsx"
    book.save(filled_path)
    saved = folder / "gespeichert"
    subprocess.run([soffice, f"-env:UserInstallation={profile}", "--headless", "--convert-to",
                    "xlsx", "--outdir", str(saved), str(filled_path)],
                   check=True, capture_output=True, timeout=240)
    report = subprocess.run([cli, "report", "--fps", "30", "--catalogue",
                             str(saved / "ausgefuellt.xlsx"), str(edl)],
                            capture_output=True)
    check(report.returncode == 0, "the re-saved workbook loads as a catalogue",
          report.stderr.decode("utf-8", "replace"))
    lines = report.stdout.decode("utf-8").split("\n")
    header = lines[0].split("\t")
    check(header[-1] == "Hinweis" and "Komponist" in header, f"catalogue columns: {header}")
    uses = lines[1:lines.index("")]
    for use in uses:
        cells = use.split("\t")
        check(cells[header.index("Komponist")] == filled.get(cells[2]) and
              cells[header.index("Hinweis")] == "", f"use from the filled catalogue: {use}")
    check(uses and all("CHILI" not in use for use in uses), "files marked nein leave the uses")
    check("Keine Musik\tEinsätze\tGesamtdauer\tSekunden" in lines, "a Keine Musik part")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
