#!/usr/bin/python3
"""Benchmark of the page: a capacity-size list (16,777,215 characters) and a 2,000-event series
episode in headless Chromium against tarvelin-cli on the same files, one run each.

  bench/web_capacity.py [--page build/web/site/index.html] [--cli build/release/cli/tarvelin-cli]
                        [--runs N]

The page is served as scripts/serve-site.py serves it. Prints what a first visit downloads (the
bytes the server sends, gzip-compressed, the service worker's requests included), the page's start (navigation to the core ready), and per
list the tool's time (convert to the text file: rows and music report), the page's load time
(file input to the filled cue-line area shown) and compute time (press of "Rechnen TC" to the
rows and the Musikfolge shown), their ratios to the tool, and the longest task the page's own
thread ran in each (what a user would feel as a freeze; the work itself runs in the worker).
With --runs, tool and page take turns N times.
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "web"))

from capacity_edl import capacity_edl, series_edl  # noqa: E402
from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from web_page import SiteServer  # noqa: E402

CAPACITY = 16_777_215

# Records, inside the page, when the next action has ended and its result has been laid out and
# shown (the frame after it), and the longest task of the page's thread.
OBSERVE = """
window.benchLongest = 0;
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) {
    window.benchLongest = Math.max(window.benchLongest, entry.duration);
  }
}).observe({entryTypes: ['longtask']});
window.benchMark = (element) => {
  window.benchLongest = 0;
  window.benchStart = performance.now();
  window.benchEnd = null;
  const before = document.body.dataset.actions || '0';
  const watch = new MutationObserver(() => {
    if ((document.body.dataset.actions || '0') !== before) {
      watch.disconnect();
      requestAnimationFrame(() => setTimeout(() => { window.benchEnd = performance.now(); }));
    }
  });
  watch.observe(document.body, {attributes: true, attributeFilter: ['data-actions']});
};
"""


def timed_action(driver, trigger):
    """Seconds from the trigger to the end of the page's action, and its longest task."""
    driver.execute_script("window.benchMark()")
    trigger()
    while driver.execute_script("return window.benchEnd") is None:
        time.sleep(0.02)
    time.sleep(0.2)  # long tasks are reported a little after they end
    return driver.execute_script(
        "return [(window.benchEnd - window.benchStart) / 1000, window.benchLongest / 1000]")


def run_cli(cli, edl, folder):
    start = time.monotonic()
    subprocess.run([cli, "convert", "--fps", "25", "--format", "text", "-o",
                    str(pathlib.Path(folder) / "cli.txt"), str(edl)], capture_output=True, check=True)
    seconds = time.monotonic() - start
    rows = subprocess.run([cli, "convert", "--fps", "25", str(edl)], capture_output=True,
                          check=True).stdout.count(b"\n")
    return seconds, rows


def run_page(url, edl):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                     "--disable-dev-shm-usage", "--window-size=1280,800"]:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get(url)
        while driver.execute_script("return document.getElementById('Button1').disabled"):
            time.sleep(0.01)
        started = driver.execute_script("return performance.now()") / 1000
        driver.execute_script(OBSERVE)
        load = timed_action(driver, lambda: driver.find_element(By.ID, "OpenDialog1")
                            .send_keys(str(edl)))
        compute = timed_action(driver, lambda: driver.find_element(By.ID, "Button5").click())
        shown = driver.execute_script("return document.getElementById('ListView1')"
                                      ".getAttribute('aria-rowcount') - 1")
    finally:
        driver.quit()
    return started, load, compute, shown


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", default=str(ROOT / "build/web/site/index.html"))
    parser.add_argument("--cli", default=str(ROOT / "build/release/cli/tarvelin-cli"))
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()

    site = pathlib.Path(args.page).resolve().parent
    server = SiteServer(site)
    try:
        with tempfile.TemporaryDirectory() as folder:
            lists = [("capacity list of 16,777,215 characters", capacity_edl(CAPACITY)),
                     ("series episode of 2,000 events", series_edl(2000))]
            for run in range(args.runs):
                for name, data in lists:
                    edl = pathlib.Path(folder) / "liste.edl"
                    edl.write_bytes(data)
                    cli_seconds, rows = run_cli(args.cli, edl, folder)
                    before = (len(server.served()), server.sent_bytes())
                    started, (load, load_longest), (compute, compute_longest), shown = run_page(
                        server.origin, edl)
                    if run == 0 and name == lists[0][0]:
                        requests = len(server.served()) - before[0]
                        sent = server.sent_bytes() - before[1]
                        print(f"first visit: {sent / 1024:.0f} KiB sent (gzip) in {requests} "
                              f"requests with the service worker's, core ready {started:.2f} s "
                              "after navigation")
                    if shown != rows:
                        raise SystemExit(f"the page shows {shown} rows, tarvelin-cli {rows}")
                    print(f"run {run + 1}: {name}, {rows} rows; tarvelin-cli convert to text "
                          f"{cli_seconds:.2f} s")
                    print(f"  page load {load:.2f} s = {load / cli_seconds:.1f} x, "
                          f"compute and show {compute:.2f} s = {compute / cli_seconds:.1f} x, "
                          f"together {(load + compute) / cli_seconds:.1f} x tarvelin-cli")
                    longest = lambda seconds: (f"{seconds * 1000:.0f} ms" if seconds > 0
                                               else "none over 50 ms")
                    print(f"  longest task of the page's thread: load {longest(load_longest)}, "
                          f"compute {longest(compute_longest)}")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
