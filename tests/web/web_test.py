#!/usr/bin/python3
"""Tarvelin im Browser, driven in headless Chromium and compared with tarvelin-cli.

  web_test.py --page build/web/site/index.html --cli tarvelin-cli --data tests/data --shots DIR
              [--skip NAME] [-k PATTERN]   (leave out or pick tests by name)

The page is opened from disk (file://), as a user who saved it would open it, and served by
scripts/serve-site.py where the service worker and the installed page are tested. Lists are
loaded through the hidden file input OpenDialog1; the cue lines, the cells of ListView1, the
Musikfolge section, the downloaded text file and workbook must equal what tarvelin-cli makes of
the same list at the same rate, mode, track choice and work catalogue. Every request the browser
makes is logged: none may leave the page's own folder. axe-core checks every state of the page;
screenshots at 1280x800 and at a phone's 390x844 go to --shots (page-<state>-<W>x<H>.png).
"""
import pathlib
import sys
import tempfile
import unittest
import urllib.request

import openpyxl
from capacity_edl import capacity_edl
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import web_page
from long_cue_lines import long_cue_lines_test
from web_page import Page, SiteServer, cli, cli_rows, tsv_rows, workbook_dump

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from golden_cases import case_folders, case_input  # noqa: E402

ARGS = None
CAPACITY = 16_777_215

# What the textarea RichEdit2 itself holds, past the page's value property (the whole text).
IN_DOCUMENT = ("return Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value')"
               ".get.call(document.getElementById('RichEdit2'))")

# Cases whose rows are compared at every rate and in both modes; the others at 25 fps only.
FULL_CASES = ["fixture-zwoelf-titel", "fixture-sonderfaelle", "fixture-musik-rtf",
              "fixture-musik-utf16le-bom", "sample-25fps", "sample-12-16-tl01-music"]
RATES = ["24", "25", "30", "23,976", "29,97", "23.976", "59.94"]
OFFERED_RATES = ["23,976", "24", "25", "29,97", "30", "50", "59,94"]


def cue_line_count(count):
    return f"{count:,}".replace(",", ".") + " Cue-Zeilen"


class WebPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = Page()
        cls.data = pathlib.Path(ARGS.data).resolve()
        cls.cases = case_folders(cls.data / "cases")
        cls.origins = [pathlib.Path(ARGS.page).resolve().parent.as_uri() + "/"]

    @classmethod
    def tearDownClass(cls):
        page = cls.page
        page.close()
        # The whole run: nothing but the page's own files, its worker and its downloads.
        foreign = [url for url in page.requests
                   if not url.startswith((*cls.origins, "blob:", "data:"))]
        errors = [entry for entry in page.console if entry["level"] == "SEVERE"]
        if foreign or errors:
            raise AssertionError(f"requests outside the page: {foreign}; console errors: {errors}")
        if not page.requests:
            raise AssertionError("no requests were recorded at all; the log is not working")

    def setUp(self):
        self.page.open()

    def assertNoAxeViolation(self, state):
        self.assertEqual(self.page.axe_violations(), [], state)

    def test_01_start_state(self):
        page = self.page
        texts = {"Button1": "Öffnen EDL", "Button5": "Rechnen TC", "Button3": "Speichern als Text",
                 "Button4": "Nach Excel exportieren", "CueLinesTitle": "Cue-Zeilen"}
        for element_id, text in texts.items():
            self.assertEqual(page.text(element_id).strip(), text, element_id)
        self.assertEqual(page.script("return document.querySelector('label.check').textContent"
                                     ".replace(/\\s+/g, ' ').trim()"), "Ohne frames (00:00)")
        self.assertEqual(page.element("ComboBox1").get_property("value"), "25")
        self.assertEqual(page.script("""return Array.from(
            document.querySelectorAll('#RateList [role=option]'), o => o.dataset.value)"""),
            OFFERED_RATES)
        self.assertTrue(page.element("CheckBox1").is_selected())
        self.assertEqual(page.script("""return Array.from(
            document.querySelectorAll('#ListView1 thead th'), th => th.textContent)"""),
            ["In", "Out", "Länge", "Music Titles"])
        self.assertEqual(page.element("OpenDialog1").get_attribute("type"), "file")
        self.assertEqual(page.element("RichEdit2").tag_name, "textarea")
        # The empty state: the three steps and the drop zone, no result yet.
        self.assertTrue(page.element("DropZone").is_displayed())
        self.assertEqual(len(page.element("DropZone").find_elements(By.CSS_SELECTOR, ".steps li")), 3)
        self.assertFalse(page.element("Results").is_displayed())
        for button in ("Button1", "EmptyOpen", "CatalogueOpen"):
            self.assertTrue(page.element(button).is_enabled(), button)
        for button in ("Button5", "Button3", "Button4"):
            self.assertFalse(page.element(button).is_enabled(), button)
        self.assertEqual(page.rows(), [])
        # Until the core is ready the page offers nothing to press.
        source = pathlib.Path(ARGS.page).read_text(encoding="utf-8")
        for button in ("Button1", "EmptyOpen", "Button5"):
            tag = source[source.index(f'id="{button}"'):]
            self.assertIn(" disabled", tag[:tag.index(">")], button)
        self.assertNoAxeViolation("empty")

    def test_02_cue_lines_of_every_case(self):
        page = self.page
        for case in self.cases:
            with self.subTest(case=case.name):
                edl = case_input(case)
                expected = cli("extract", edl)
                self.assertEqual(expected.returncode, 0)
                before = page.element("RichEdit2").get_property("value")
                page.load(edl)
                if edl.stat().st_size == 0:
                    # An empty file is refused and changes nothing.
                    self.assertEqual(page.message(), f"Die Datei {edl.name} ist leer.")
                    self.assertEqual(page.element("RichEdit2").get_property("value"), before)
                    continue
                lines = expected.stdout.decode("utf-8")
                self.assertEqual(page.element("RichEdit2").get_property("value"),
                                 lines[:-1] if lines.endswith("\n") else lines)
                count = int(expected.stderr.decode("utf-8").split()[-1])
                self.assertEqual(page.text("Label10"), cue_line_count(count))
                self.assertIsNone(page.message())

    def test_03_rows_at_rates_and_modes(self):
        page = self.page
        for case in self.cases:
            edl = case_input(case)
            if edl.stat().st_size == 0:
                continue
            page.load(edl)
            full = case.name in FULL_CASES
            for rate in RATES if full else ["25"]:
                for minutes_and_seconds in (True, False) if full else (True,):
                    with self.subTest(case=case.name, rate=rate, mode=minutes_and_seconds):
                        page.set_rate(rate)
                        page.set_minutes_and_seconds(minutes_and_seconds)
                        page.compute()
                        expected, failure = cli_rows(edl, rate, minutes_and_seconds)
                        self.assertEqual(page.rows(), expected)
                        self.assertEqual(page.text("RateMessage") or None, failure)
                        self.assertIsNone(page.message())

    def test_04_edited_cue_lines(self):
        page = self.page
        for cue_lines in sorted((self.data / "cue-lines").glob("*/cue-lines.txt")):
            text = cue_lines.read_bytes().decode("utf-8-sig")
            for rate in ("25", "29,97", "1E15", "0,5"):
                with self.subTest(cue_lines=cue_lines.parent.name, rate=rate):
                    expected = cli("rows", "--decimal", ",", "--fps", rate, "--timecode",
                                   cue_lines)
                    page.set_cue_lines(text)
                    page.set_rate(rate)
                    page.set_minutes_and_seconds(False)
                    page.compute()
                    rows = tsv_rows(expected.stdout.decode("utf-8"))
                    failure = expected.stderr.decode("utf-8").strip() or None
                    # A failed computation shows its message beside the rate and no half row.
                    self.assertEqual(page.rows(), rows[:-1] if failure else rows)
                    self.assertEqual(page.text("RateMessage") or None, failure)
                    self.assertEqual(page.element("Button3").is_enabled(), failure is None)

    def test_05_downloads_equal_the_tools_files(self):
        page = self.page
        edl = self.data / "cases" / "fixture-sonderfaelle" / "input.edl"
        page.load(edl)
        page.set_rate("24")
        page.set_minutes_and_seconds(False)
        page.compute()
        with tempfile.TemporaryDirectory() as folder:
            for button, kind, suffix in (("Button3", "text", ".txt"), ("Button4", "xlsx", ".xlsx")):
                target = pathlib.Path(folder) / ("reference" + suffix)
                made = cli("convert", "--timecode", "--fps", "24", "--format", kind, "-o",
                           target, edl)
                self.assertEqual(made.returncode, 0, made.stderr)
                downloaded = page.download(button, suffix)
                self.assertEqual(downloaded.name, "input" + suffix)
                if kind == "text":
                    self.assertEqual(downloaded.read_bytes(), target.read_bytes())
                    self.assertIn("Gesamtdauer", downloaded.read_text(encoding="utf-8-sig"))
                else:
                    self.assertEqual(workbook_dump(downloaded), workbook_dump(target))
                    self.assertEqual(openpyxl.load_workbook(downloaded).sheetnames,
                                     ["Ausgang GEMA VB", "Musikfolge", "Summen", "Katalog"])
                self.assertIsNone(page.message())
            # What is saved is what is shown: a change waiting for its debounce is computed
            # before the file is written.
            page.type_rate("25")
            page.set_minutes_and_seconds(True)
            target = pathlib.Path(folder) / "reference.txt"
            made = cli("convert", "--fps", "25", "--format", "text", "-o", target, edl)
            self.assertEqual(made.returncode, 0, made.stderr)
            self.assertEqual(page.download("Button3", ".txt").read_bytes(), target.read_bytes())
        # After a failed computation nothing is saved until the rate is right again.
        page.set_rate("0")
        self.assertEqual(page.text("RateMessage"), "'' ist kein gültiger Gleitkommawert.")
        self.assertFalse(page.element("Button3").is_enabled())
        self.assertFalse(page.element("Button4").is_enabled())
        page.set_rate("25")
        self.assertEqual(page.text("RateMessage"), "")
        self.assertTrue(page.element("Button4").is_enabled())

    def test_06_rate_forms_and_failures(self):
        page = self.page
        edl = self.data / "cases" / "fixture-zwoelf-titel" / "input.edl"
        page.load(edl)
        page.compute()
        self.assertEqual(page.text("Counts").split(" · ")[0], cue_line_count(12))
        cases = [("abc", "'abc' ist kein gültiger Gleitkommawert."),
                 ("0", "'' ist kein gültiger Gleitkommawert."),
                 ("0,5", "Division durch Null.")]
        for rate, message in cases:
            with self.subTest(rate=rate):
                # The page computes again by itself; the message stands beside the rate, the
                # list keeps no half row and the Musikfolge says why it is missing.
                page.set_rate(rate)
                self.assertEqual(page.text("RateMessage"), message)
                self.assertEqual(page.element("ComboBox1").get_attribute("aria-invalid"), "true")
                self.assertEqual(page.rows(), [])
                self.assertEqual(page.text("ReportPanel"), f"Keine Musikfolge: {message}")
                self.assertIsNone(page.message())
        self.screenshots("error")
        self.assertNoAxeViolation("error")
        # The rate reads with a point or a comma; each offered rate is taken from the list.
        for rate in ("29.97", "23.976", "29,97"):
            with self.subTest(rate=rate):
                page.set_rate(rate)
                self.assertEqual(page.text("RateMessage"), "")
                self.assertEqual(page.rows(), cli_rows(edl, rate, True)[0])
                self.assertIn(("Bildrate", f"{rate} fps"), [tuple(line) for line in page.head()])
        box = page.element("ComboBox1")
        for index, rate in enumerate(OFFERED_RATES):
            if rate == box.get_property("value"):
                continue  # choosing the rate that is there changes nothing
            with self.subTest(offered=rate):
                page.script("document.getElementById('RateOpen').click()")
                page.run(page.driver.find_element(By.ID, f"RateOption{index}").click)
                self.assertEqual(box.get_property("value"), rate)
                self.assertEqual(page.rows(), cli_rows(edl, rate, True)[0])
        # The keyboard: ArrowDown opens the list, ArrowUp moves in it, Enter takes the rate.
        page.run(lambda: page.press(box, Keys.ARROW_DOWN, Keys.ARROW_UP, Keys.ENTER))
        self.assertEqual(box.get_property("value"), "50")
        # A list one character beyond the capacity is refused and changes nothing.
        with tempfile.TemporaryDirectory() as folder:
            too_large = pathlib.Path(folder) / "zu-gross.edl"
            too_large.write_bytes(capacity_edl(CAPACITY + 1))
            before = page.script("return document.getElementById('RichEdit2').value")
            page.load(too_large)
            self.assertEqual(page.message(),
                             "Die Datei ist zu groß: höchstens 16.777.215 Zeichen.")
            self.assertEqual(page.script("return document.getElementById('RichEdit2').value"),
                             before)
            self.assertEqual(page.text("Label10"), cue_line_count(12))

    def test_07_wrong_files_are_refused(self):
        page = self.page
        edl = self.data / "cases" / "fixture-zwoelf-titel" / "input.edl"
        page.load(edl)
        page.compute()
        before = (page.element("RichEdit2").get_property("value"), page.rows())
        cue_text = (self.data / "cue-lines" / "edited" / "cue-lines.txt").read_bytes()
        wrong = [("bild.png", b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x00\x01",
                  "Die Datei bild.png ist keine EDL: Sie enthält keinen Text."),
                 ("leer.edl", b"", "Die Datei leer.edl ist leer."),
                 ("cues.txt", cue_text,
                  "Die Datei cues.txt ist keine EDL: Sie enthält kein Ereignis mit Timecodes.")]
        for name, data, message in wrong:
            with self.subTest(file=name):
                page.drop(name, data)
                self.assertEqual(page.message(), message)
                self.assertEqual((page.element("RichEdit2").get_property("value"), page.rows()),
                                 before)

    def test_08_edits_modes_cancel_and_drop(self):
        page = self.page
        area = page.element("RichEdit2")
        area.send_keys("x")
        self.assertTrue(page.element("Button5").is_enabled())
        page.compute()
        self.assertFalse(page.element("Button3").is_enabled())  # "x" is no cue line
        area.send_keys(Keys.BACKSPACE)
        page.settle()

        # The mode's label stays as it is, and so does the layout around it.
        label = lambda: page.script("return document.querySelector('label.check').textContent"
                                    ".replace(/\\s+/g, ' ').trim()")
        place = lambda: page.script("return document.getElementById('Button5')"
                                    ".getBoundingClientRect().toJSON()")
        before = (label(), place())
        page.run(page.element("CheckBox1").click)
        self.assertFalse(page.element("CheckBox1").is_selected())
        self.assertEqual((label(), place()), before)

        # Dropping a list onto the page loads it like the dialog (after asking, since the cue
        # lines were edited), and it is computed at once.
        edl = self.data / "cases" / "fixture-zwoelf-titel" / "input.edl"
        page.drop("gezogen.edl", edl.read_bytes(), wait=False)
        page.answer(True)
        self.assertEqual(page.text("Label10"), cue_line_count(12))
        self.assertEqual(page.rows(), cli_rows(edl, "25", False)[0])
        self.assertEqual(page.download("Button3", ".txt", mouse=True).name, "gezogen.txt")
        page.run(page.element("Button5").click)  # the mouse as well as the keyboard

        # Cancelling the file dialog keeps the edited cue lines.
        page.set_cue_lines("bearbeitet")
        page.script("document.getElementById('OpenDialog1').dispatchEvent(new Event('cancel'))")
        self.assertEqual(area.get_property("value"), "bearbeitet")
        # Loading over edited cue lines asks first; Abbrechen keeps them, Ersetzen replaces.
        other = self.data / "cases" / "fixture-ohne-musik" / "input.edl"
        page.element("OpenDialog1").send_keys(str(other))
        self.assertIn("bearbeitet", page.answer(False))
        self.assertEqual(area.get_property("value"), "bearbeitet")
        page.element("OpenDialog1").send_keys(str(other))
        page.answer(True)
        self.assertEqual(page.text("Label10"), cue_line_count(0))
        self.assertEqual(page.rows(), [])
        # A loaded list without music is saved (its report says so); cue lines typed by hand
        # that give no row are not.
        self.assertTrue(page.element("Button3").is_enabled())

    def test_09_capacity_size_list(self):
        page = self.page
        with tempfile.TemporaryDirectory() as folder:
            edl = pathlib.Path(folder) / "kapazitaet.edl"
            edl.write_bytes(capacity_edl(CAPACITY))
            expected, failure = cli_rows(edl, "25", True)
            self.assertIsNone(failure)
            page.load(edl)
            self.assertIsNone(page.message())
            self.assertEqual(page.text("Label10"), cue_line_count(len(expected)))
            # The cue-line area holds all lines, the document only a window of them.
            self.assertEqual(page.script("return document.getElementById('RichEdit2').value"
                                         ".split('\\n').length"), len(expected))
            self.assertLess(page.script(IN_DOCUMENT).count("\n"), 1000)
            page.compute()
            self.assertTrue(page.text("Counts").startswith(cue_line_count(len(expected))))
            # The Musikfolge shows its first uses; more come as it is scrolled.
            uses = page.table("UseTable")
            self.assertLess(len(uses["rows"]), 1000)
            page.element("TabList").click()
            # So long a list keeps only the rows in view in the document: the first ones now,
            # the last ones once the list is scrolled to its end (End selects the last row).
            shown = ("return Array.from(document.querySelectorAll('#ListView1 tbody tr[data-index]'),"
                     " tr => Array.from(tr.cells, td => td.textContent));")
            self.assertEqual(page.script(shown)[:3], expected[:3])
            self.assertLess(len(page.script(shown)), 200)
            page.press(page.element("ListView1"), Keys.END)
            page.wait(lambda: page.script(shown)[-1:] == expected[-1:], 10, "the list's end")
            self.assertEqual(page.script(shown)[-3:], expected[-3:])
            selected = page.script("return Array.from(document.querySelectorAll("
                                   "'#ListView1 tbody tr.selected'), tr => tr.cells[0].textContent)")
            self.assertEqual(selected, [expected[-1][0]])
            # The active row is the grid's active descendant and is told in words.
            self.assertEqual(page.element("ListView1").get_attribute("aria-activedescendant"),
                             f"ListRow{len(expected) - 1}")
            self.assertTrue(page.text("ActiveRow").startswith(
                f"Zeile {len(expected)} von {len(expected)}: {expected[-1][3]}"))

    def test_10_musikfolge_with_catalogue_and_tracks(self):
        """Every work catalogue case at 25 fps, without a track choice and with its first one:
        the Musikfolge section shows what tarvelin-cli report --catalogue writes, and the
        downloads are the tool's files."""
        page = self.page
        folders = sorted(p for p in (self.data / "catalogue-cases").iterdir() if p.is_dir())
        self.assertTrue(folders)
        for folder in folders:
            edl = case_input(folder)
            catalogue = next(folder.glob("catalogue.*"))
            lists = (folder / "tracks.txt").read_text().split() if (folder / "tracks.txt").exists() else []
            for tracks in [""] + lists[:1]:
                with self.subTest(case=folder.name, tracks=tracks):
                    page.open()
                    if tracks:
                        page.element("Options").click()
                        page.set_field("Tracks", tracks)
                        self.assertEqual(page.text("TracksMessage"), "")
                    page.load_catalogue(catalogue)
                    self.assertEqual(page.text("CatalogueMessage"), "")
                    self.assertTrue(page.text("CatalogueName").startswith(catalogue.name))
                    page.load(edl)
                    page.compute()
                    expected_file = folder / f"report-fps25{'-tracks' + tracks if tracks else ''}.tsv"
                    self.assertReportShows(expected_file.read_text(encoding="utf-8"))
                    options = ["--catalogue", catalogue] + (["--tracks", tracks] if tracks else [])
                    with tempfile.TemporaryDirectory() as out:
                        for button, kind, suffix in (("Button3", "text", ".txt"),
                                                     ("Button4", "xlsx", ".xlsx")):
                            target = pathlib.Path(out) / ("reference" + suffix)
                            made = cli("convert", "--decimal", ",", "--fps", "25", "--format",
                                       kind, "-o", target, *options, edl)
                            self.assertEqual(made.returncode, 0, made.stderr)
                            downloaded = page.download(button, suffix)
                            if kind == "text":
                                self.assertEqual(downloaded.read_bytes(), target.read_bytes())
                            else:
                                self.assertEqual(workbook_dump(downloaded), workbook_dump(target))
                                self.assertIn("Katalog", openpyxl.load_workbook(downloaded).sheetnames)
        self.assertNoAxeViolation("Musikfolge with a catalogue and tracks")
        # A changed gap and a removed catalogue compute again by themselves.
        page.set_field("Gap", "0")
        self.assertEqual(page.text("GapMessage"), "")
        page.set_field("Gap", "-1")
        self.assertTrue(page.text("GapMessage"))
        page.run(page.element("CatalogueClear").click)
        self.assertEqual(page.text("CatalogueName"), "keiner")
        self.assertNotIn("Hinweis", page.table("UseTable")["columns"])
        # A catalogue dropped onto the page is loaded as a catalogue, not opened as a list.
        csv = self.data / "catalogue-cases" / "spuren-csv-utf8-bom" / "catalogue.csv"
        cue_lines = page.element("RichEdit2").get_property("value")
        page.drop("werke.csv", csv.read_bytes())
        self.assertTrue(page.text("CatalogueName").startswith("werke.csv"))
        self.assertIn("Hinweis", page.table("UseTable")["columns"])
        self.assertEqual(page.element("RichEdit2").get_property("value"), cue_lines)
        # Refused lists and catalogues say why and change nothing.
        page.set_field("Tracks", "A100")
        self.assertEqual(page.text("TracksMessage"),
                         "Ungültige Spurauswahl 'A100': Tonspur A100 gibt es nicht (A1 bis A99)")
        with tempfile.TemporaryDirectory() as out:
            broken = pathlib.Path(out) / "kaputt.xlsx"
            broken.write_bytes(b"PK\x03\x04kaputt")
            page.load_catalogue(broken)
            self.assertTrue(page.text("CatalogueMessage").startswith(
                "Der Werkkatalog kaputt.xlsx kann nicht gelesen werden"), page.text("CatalogueMessage"))
            self.assertTrue(page.text("CatalogueName").startswith("werke.csv"))  # kept

    def assertReportShows(self, tsv):
        """The Musikfolge section against the tool's TSV report: the uses, the Summen with their
        Gesamt line, and Keine Musik, cell by cell under the column names both share (the
        Summen's Komponist and Verlag, which the TSV form leaves out, are checked by the
        downloads)."""
        page = self.page
        blocks = [tsv_rows(block) for block in tsv.rstrip("\n").split("\n\n")]
        uses, totals = blocks[0], blocks[1]
        non_music = blocks[2] if len(blocks) > 2 else None

        def shared(table_id, expected):
            shown = page.table(table_id)
            columns = [name for name in shown["columns"] if name in expected[0]]
            self.assertGreaterEqual(len(columns), 3, shown["columns"])
            pick = lambda rows, names: [[row[names.index(c)] for c in columns] for row in rows]
            return shown, pick(expected[1:], expected[0]), pick(shown["rows"], shown["columns"])

        shown, expected_rows, shown_rows = shared("UseTable", uses)
        self.assertEqual(shown_rows, expected_rows)
        shown, expected_rows, shown_rows = shared("TotalTable", totals)
        self.assertEqual(shown_rows, expected_rows[:-1])
        gesamt = totals[-1]
        self.assertEqual((shown["foot"][0], shown["foot"][-2], shown["foot"][-1]),
                         (gesamt[0], gesamt[2], gesamt[3]))
        if non_music is None:
            self.assertIsNone(page.table("NonMusicTable"))
        else:
            shown = page.table("NonMusicTable")
            self.assertEqual([row[:3] for row in shown["rows"]], [row[:3] for row in non_music[1:]])

    def test_11_screenshots_and_accessibility(self):
        page = self.page
        self.screenshots("empty")
        page.load(case_input(self.data / "cases" / "sample-12-16-tl01-music"))
        self.screenshots("loaded")
        self.assertNoAxeViolation("loaded")
        page.compute()
        self.assertNoAxeViolation("Musikfolge")
        page.load_catalogue(self.data / "catalogue-cases" / "12-16-xlsx-excel-art" / "catalogue.xlsx")
        self.screenshots("musikfolge")
        self.assertNoAxeViolation("Musikfolge with a catalogue")
        page.element("TabList").click()
        page.element("ListView1").find_elements(By.TAG_NAME, "tr")[4].click()
        self.screenshots("cue-list")
        self.assertNoAxeViolation("cue list with an active row")
        page.element("TabReport").click()
        # A phone: the rows are cards with the title first, nothing sticks out sideways, and
        # everything to press is at least 44 px high.
        page.resize(390, 844)
        self.assertNoAxeViolation("phone")
        first = lambda selector: page.script(
            f"return document.querySelector('{selector}').getBoundingClientRect().top")
        self.assertLess(first("#UseTable tbody tr td.title"), first("#UseTable tbody tr td.timecode"))
        page.element("TabList").click()
        self.assertLess(first("#ListView1 tbody tr td:nth-child(4)"),
                        first("#ListView1 tbody tr td:nth-child(1)"))
        small = page.script("""return Array.from(document.querySelectorAll(
              'button, input:not([type=file]), summary, [role=tab], a[href]'))
            .filter(e => e.offsetParent !== null)
            .map(e => e.type === 'checkbox' ? e.closest('label') : e)
            .map(e => [e.id || e.textContent.trim(), e.getBoundingClientRect().height])
            .filter(([, height]) => height < 44);""")
        self.assertEqual(small, [])
        page.resize(1280, 800)

    def screenshots(self, state):
        """Screenshots at 1280x800 and at a phone's 390x844, named page-<state>-WxH.png."""
        page = self.page
        shots = pathlib.Path(ARGS.shots)
        shots.mkdir(parents=True, exist_ok=True)
        for width, height in ((1280, 800), (390, 844)):
            page.resize(width, height)
            self.assertEqual(page.script("return [window.innerWidth, window.innerHeight]"),
                             [width, height])
            # Nothing sticks out sideways: the lists scroll inside their own boxes, which on a
            # wide screen fill the height without the page itself scrolling.
            self.assertLessEqual(page.script("return document.documentElement.scrollWidth"), width)
            if width > 760:
                self.assertLessEqual(
                    page.script("return document.documentElement.scrollHeight"), height)
            page.driver.save_screenshot(str(shots / f"page-{state}-{width}x{height}.png"))
        page.resize(1280, 800)

    def test_12_served_installable_and_offline(self):
        """Served by scripts/serve-site.py: compressed with cache headers, installable, and
        after the first visit the service worker starts the page without the server."""
        page = self.page
        site = pathlib.Path(ARGS.page).resolve().parent
        server = SiteServer(site)
        self.origins.append(server.origin)
        try:
            request = urllib.request.Request(server.origin + "tarvelin-core.wasm",
                                             headers={"Accept-Encoding": "gzip"})
            with urllib.request.urlopen(request) as answer:
                self.assertEqual(answer.headers["Content-Encoding"], "gzip")
                self.assertEqual(answer.headers["Content-Type"], "application/wasm")
                self.assertIn("max-age", answer.headers["Cache-Control"])
            with urllib.request.urlopen(server.origin) as answer:
                self.assertEqual(answer.headers["Cache-Control"], "no-cache")

            page.open(server.origin)
            edl = case_input(self.data / "cases" / "sample-12-16-tl01-music")
            page.load(edl)
            page.compute()
            expected = cli_rows(edl, "25", True)[0]
            self.assertTrue(expected)
            self.assertEqual(page.rows(), expected)
            self.assertEqual(page.download("Button4", ".xlsx").name, edl.stem + ".xlsx")
            errors = page.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
            self.assertEqual(errors.get("installabilityErrors"), [])
            manifest = page.driver.execute_cdp_cmd("Page.getAppManifest", {})
            self.assertEqual(manifest.get("errors"), [])
            self.assertIn('"file_handlers"', manifest["data"])
            page.driver.set_script_timeout(60)
            page.driver.execute_async_script("""const done = arguments[0];
                navigator.serviceWorker.ready.then(() => done(true));""")
            page.driver.get(server.origin)  # the second visit, now under the service worker
            page.wait_ready()
            self.assertTrue(page.script("return !!navigator.serviceWorker.controller"))
        finally:
            server.stop()
        served = server.served()
        own = {"/" + str(p.relative_to(site)) for p in site.rglob("*") if p.is_file()} | {"/"}
        self.assertTrue(served)
        self.assertLessEqual(set(served), own)
        self.assertNotIn("/tarvelin-wasm.js", served)  # only a page opened from disk needs it
        # The server is gone: the page starts from the service worker's cache and works.
        page.driver.get(server.origin)
        page.wait_ready()
        page.load(edl)
        page.compute()
        self.assertEqual(page.rows(), expected)

    def test_13_long_cue_lines_edited_in_a_window(self):
        """A list too long for one textarea: the document keeps a window of its lines, and
        editing in the middle, scrolling and the keys act on the whole text."""
        long_cue_lines_test(self)


if __name__ == "__main__":
    web_page.run_tests(WebPageTest, with_shots=True)
