"""The page in headless Chromium, driven as a user would, and what the browser tests compare it
with: tarvelin-cli's output, the workbook's contents, axe-core's verdict.

Configured once by configure(page, cli, shots) from web_test.py's arguments.
"""
import argparse
import base64
import importlib.util
import json
import pathlib
import subprocess
import tempfile
import sys
import time
import unittest

import openpyxl
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
AXE = pathlib.Path(__file__).resolve().parent / "node_modules" / "axe-core" / "axe.min.js"

_serve_spec = importlib.util.spec_from_file_location("serve_site", ROOT / "scripts" / "serve-site.py")
serve_site = importlib.util.module_from_spec(_serve_spec)
_serve_spec.loader.exec_module(serve_site)
SiteServer = serve_site.SiteServer

SETTINGS = {}


def configure(page, cli, shots):
    SETTINGS.update(page=pathlib.Path(page).resolve(), cli=cli, shots=pathlib.Path(shots))


def parse_arguments(with_shots):
    """The browser tests' arguments (--page, --cli, --data, and --shots when asked for); the
    rest is unittest's. Configures this module."""
    parser = argparse.ArgumentParser()
    for option in ["--page", "--cli", "--data"] + (["--shots"] if with_shots else []):
        parser.add_argument(option, required=True)
    parser.add_argument("--skip", action="append", default=[],
                        help="leave out the tests whose name contains this (may be repeated)")
    arguments, rest = parser.parse_known_args()
    configure(arguments.page, arguments.cli,
              arguments.shots if with_shots else tempfile.gettempdir())
    return arguments, rest


def run_tests(case, with_shots):
    """Reads the arguments into the ARGS of the case's module, then runs the tests of the
    unittest.TestCase class, less those --skip names."""
    arguments, rest = parse_arguments(with_shots)
    sys.modules[case.__module__].ARGS = arguments
    for name in dir(case):
        if name.startswith("test_") and any(part in name for part in arguments.skip):
            delattr(case, name)
    unittest.main(argv=[sys.argv[0], "-v", *rest])


def cli(*args):
    return subprocess.run([SETTINGS["cli"], *map(str, args)], capture_output=True, timeout=300)


def unescape_cell(cell):
    out, i = [], 0
    while i < len(cell):
        if cell[i] == "\\" and i + 1 < len(cell):
            out.append({"t": "\t", "r": "\r", "n": "\n", "\\": "\\"}[cell[i + 1]])
            i += 2
        else:
            out.append(cell[i])
            i += 1
    return "".join(out)


def tsv_rows(text):
    return [[unescape_cell(c) for c in line.split("\t")] for line in text.split("\n") if line]


def decimal_of(rate):
    return "." if "." in rate and "," not in rate else ","


def cli_rows(edl, rate, minutes_and_seconds, *options):
    """Rows and the failure message (or None) of tarvelin-cli convert; a failed run's rows end
    with the half row of the failing line, which the page does not show."""
    args = ["convert", "--decimal", decimal_of(rate), "--fps", rate, *options, edl]
    if not minutes_and_seconds:
        args.insert(1, "--timecode")
    result = cli(*args)
    rows = tsv_rows(result.stdout.decode("utf-8"))
    failure = result.stderr.decode("utf-8").strip() if result.returncode != 0 else None
    return (rows[:-1] if failure and rows else rows), failure


def workbook_dump(path):
    """Everything a reader sees in a workbook: sheets, cells with type, format and weight,
    frozen panes and column widths."""
    book = openpyxl.load_workbook(path)
    dump = []
    for sheet in book.worksheets:
        dump.append(("sheet", sheet.title, sheet.freeze_panes))
        for letter, dimension in sorted(sheet.column_dimensions.items()):
            dump.append(("width", sheet.title, letter, dimension.width))
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    dump.append(("cell", sheet.title, cell.coordinate, cell.data_type,
                                 cell.number_format, bool(cell.font.b), cell.value))
    return dump


def chrome_options(width, height, downloads=None):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-dev-shm-usage", f"--window-size={width},{height}",
                     "--lang=de-DE", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync"]:
        options.add_argument(argument)
    if downloads:
        options.add_experimental_option("prefs", {
            "download.default_directory": str(downloads),
            "download.prompt_for_download": False,
        })
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return options


class Page:
    """One Chromium with the page; downloads land in a folder of its own."""

    def __init__(self, width=1280, height=800):
        self.downloads = pathlib.Path(tempfile.mkdtemp(prefix="tarvelin-web-dl-"))
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                                       options=chrome_options(width, height, self.downloads))
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {
            "behavior": "allow", "downloadPath": str(self.downloads)})
        self.script_timeout = None
        self.requests = []
        self.console = []
        self.open()

    def open(self, url=None):
        self.driver.get(url or SETTINGS["page"].as_uri())
        self.wait_ready()

    def wait_ready(self):
        self.wait(lambda: self.script("const b = document.getElementById('Button1');"
                                      "return b && !b.disabled"), 60, "the core to start")
        self.settle()

    def close(self):
        self.collect_logs()
        self.driver.quit()

    def collect_logs(self):
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                self.requests.append(message["params"]["request"]["url"])
        self.console.extend(self.driver.get_log("browser"))

    def script(self, code, *args):
        return self.driver.execute_script(code, *args)

    def element(self, element_id):
        # A script finds the element in one round trip; WebDriver's own search takes several.
        found = self.script("return document.getElementById(arguments[0])", element_id)
        if found is None:
            raise AssertionError(f"no element {element_id}")
        return found

    def wait(self, condition, timeout=120, what="condition"):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")

    def actions(self):
        return int(self.script("return document.body.dataset.actions || '0'"))

    def _until(self, condition_js, timeout, *args):
        """Waits inside the page until the condition (a function body over `body` and the
        arguments) holds, watching body's data attributes rather than polling."""
        if timeout != self.script_timeout:
            self.driver.set_script_timeout(timeout)
            self.script_timeout = timeout
        return self.driver.execute_async_script(f"""
            const done = arguments[arguments.length - 1];
            const args = Array.from(arguments).slice(0, -1);
            const body = document.body;
            const holds = () => {{ {condition_js} }};
            if (holds()) return done(true);
            new MutationObserver((changes, observer) => {{
                if (holds()) {{ observer.disconnect(); done(true); }}
            }}).observe(body, {{attributes: true, attributeFilter: ['data-actions', 'data-pending']}});
            """, *args)

    def settle(self, timeout=300):
        """Waits until no action is queued or waiting for its debounce."""
        self._until("return (body.dataset.pending || '0') === '0';", timeout)

    def run(self, trigger, timeout=300):
        """Runs a trigger and waits until the page has handled the action it starts and every
        one that follows from it (a recomputation)."""
        before = self.actions()
        trigger()
        self._until("return parseInt(body.dataset.actions || '0', 10) > args[0] &&"
                    " (body.dataset.pending || '0') === '0';", timeout, before)

    def load(self, path, timeout=300):
        self.run(lambda: self.element("OpenDialog1").send_keys(str(path)), timeout)

    def load_catalogue(self, path):
        self.run(lambda: self.element("CatalogueFile").send_keys(str(path)))

    def drop(self, name, data, wait=True):
        """Drops a file of these bytes onto the page (and waits for the page to handle it)."""
        drop = lambda: self.script("""
            const bytes = Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0));
            const data = new DataTransfer();
            data.items.add(new File([bytes], arguments[1]));
            document.getElementById('RichEdit2Box').dispatchEvent(
                new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));
            """, base64.b64encode(data).decode("ascii"), name)
        if wait:
            self.run(drop)
        else:
            drop()

    def press(self, element, *keys):
        """Focuses the element and types the keys on the keyboard (a tenth of the processor time
        of WebDriver's element click); clicks and send_keys are tested where they matter."""
        self.script("arguments[0].focus()", element)
        ActionChains(self.driver).send_keys(*keys).perform()

    def type_rate(self, rate):
        """Types the rate over the box's text, as a user would."""
        box = self.element("ComboBox1")
        self.script("arguments[0].focus()", box)
        (ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL)
         .send_keys(Keys.DELETE, rate).perform())

    def set_rate(self, rate):
        """The rate typed in; once the page computes by itself, this waits for that."""
        if self.element("ComboBox1").get_property("value") == rate:
            return
        if self.live():
            self.run(lambda: self.type_rate(rate))
        else:
            self.type_rate(rate)

    def set_cue_lines(self, text):
        """The cue lines replaced as by an edit; once the page computes by itself, this waits
        for that."""
        change = lambda: self.script("""const area = document.getElementById('RichEdit2');
            area.value = arguments[0];
            area.dispatchEvent(new Event('input'));""", text)
        if self.live():
            self.run(change)
        else:
            change()

    def live(self):
        return self.script("return document.body.dataset.live === 'true'")

    def set_minutes_and_seconds(self, wanted):
        box = self.element("CheckBox1")
        if box.get_property("checked") != wanted:
            if self.live():
                self.run(lambda: self.press(box, Keys.SPACE))
            else:
                self.press(box, Keys.SPACE)

    def set_field(self, element_id, text):
        """Types a text into a field and leaves it with Tab, which commits it."""
        field = self.element(element_id)
        self.script("arguments[0].focus()", field)

        def typed():
            (ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL)
             .send_keys(Keys.DELETE, text, Keys.TAB).perform())
        self.run(typed)

    def compute(self, timeout=300):
        button = self.element("Button5")
        self.run(lambda: self.press(button, Keys.ENTER), timeout)

    def rows(self):
        return self.script("""return Array.from(document.querySelectorAll('#ListView1 tbody tr'),
                              tr => Array.from(tr.cells, td => td.textContent));""")

    def table(self, table_id):
        """A report table of the Musikfolge panel: its column names, its rows, its foot."""
        return self.script("""const table = document.getElementById(arguments[0]);
            if (!table) return null;
            const cells = (tr) => Array.from(tr.cells, td => td.textContent);
            return {columns: Array.from(table.tHead.rows[0].cells, th => th.textContent),
                    rows: Array.from(table.tBodies[0].rows).filter(tr => !tr.classList.contains('more')).map(cells),
                    foot: table.tFoot ? cells(table.tFoot.rows[0]) : null};""", table_id)

    def head(self):
        return self.script("""return Array.from(document.querySelectorAll('.report-head > div'),
            item => [item.querySelector('dt').textContent, item.querySelector('dd').textContent]);""")

    def text(self, element_id):
        return self.script("return document.getElementById(arguments[0]).textContent", element_id)

    def message(self):
        """The open message dialog's text, closed with OK; None when no dialog is open."""
        if not self.script("return document.getElementById('MessageBox').open"):
            return None
        text = self.text("MessageText")
        self.press(self.element("MessageOk"), Keys.ENTER)
        return text

    def answer(self, confirm):
        """Answers the open question: the confirming button or Abbrechen."""
        self.wait(lambda: self.script("return document.getElementById('MessageBox').open"), 10,
                  "the question")
        text = self.text("MessageText")
        button = "MessageOk" if confirm else "MessageCancel"
        self.run(lambda: self.press(self.element(button), Keys.ENTER))
        return text

    def download(self, button, suffix, mouse=False):
        for old in self.downloads.iterdir():
            old.unlink()
        element = self.element(button)
        if not element.is_enabled():
            raise AssertionError(f"{button} is disabled")
        self.run(element.click if mouse else lambda: self.press(element, Keys.ENTER))
        return self.wait(lambda: next((p for p in self.downloads.iterdir()
                                       if p.name.endswith(suffix)), None), 60, "the download")

    def resize(self, width, height):
        """Makes the page's own viewport this size."""
        self.driver.set_window_size(width, height)
        inner = self.script("return [window.innerWidth, window.innerHeight]")
        self.driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])

    def axe_violations(self):
        """axe-core's rules over the page as it stands: the violations, as rule id, impact,
        and the first elements concerned."""
        self.script(AXE.read_text(encoding="utf-8") + "\nwindow.axeLoaded = true;")
        self.driver.set_script_timeout(120)
        self.script_timeout = 120
        result = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document, {resultTypes: ['violations'], preload: false})
               .then(r => done(r.violations.map(v => [v.id, v.impact,
                         v.nodes.slice(0, 3).map(n => n.target.join(' ') + ': ' + n.failureSummary)])),
                     e => done([['axe failed', String(e), []]]));""")
        return result
