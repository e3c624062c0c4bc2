#!/usr/bin/python3
"""The page's main flow in Firefox ESR (firefox_flow.mjs over WebDriver BiDi), served by
scripts/serve-site.py and opened from disk, compared with tarvelin-cli.

  firefox_test.py --page build/web/site/index.html --cli tarvelin-cli --data tests/data

Needs Debian's firefox-esr and the npm packages of tests/web (scripts/install-deps.sh web).
"""
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

import web_page
from web_page import SiteServer, cli, cli_rows

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from golden_cases import case_input  # noqa: E402

ARGS = None
HERE = pathlib.Path(__file__).resolve().parent


def firefox_flow(url, edl, wrong):
    result = subprocess.run(["node", str(HERE / "firefox_flow.mjs"), url, str(edl), str(wrong)],
                            capture_output=True, timeout=300, cwd=HERE)
    if result.returncode != 0:
        raise AssertionError(f"firefox_flow.mjs failed: {result.stderr.decode(errors='replace')}")
    return json.loads(result.stdout)


class FirefoxTest(unittest.TestCase):
    def check_flow(self, url):
        edl = case_input(pathlib.Path(ARGS.data) / "cases" / "sample-12-16-tl01-music")
        with tempfile.TemporaryDirectory() as folder:
            wrong = pathlib.Path(folder) / "bild.png"
            wrong.write_bytes(b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR")
            shown = firefox_flow(url, edl, wrong)
        extracted = cli("extract", edl).stdout.decode("utf-8")
        self.assertEqual(shown["cueLines"], extracted.rstrip("\n"))
        for key, rate in (("at25", "25"), ("at23976", "23.976")):
            with self.subTest(rate=rate):
                self.assertEqual(shown[key]["rows"], cli_rows(edl, rate, True)[0])
                self.assertEqual(shown[key]["rateMessage"], "")
                report = cli("report", "--decimal", web_page.decimal_of(rate), "--fps", rate, edl)
                uses = web_page.tsv_rows(report.stdout.decode("utf-8").split("\n\n")[0])
                wanted = [uses[0].index(name) for name in shown[key]["useColumns"]]
                self.assertEqual(shown[key]["uses"], [[row[i] for i in wanted] for row in uses[1:]])
        self.assertEqual(shown["refusal"], "Die Datei bild.png ist keine EDL: Sie enthält keinen Text.")
        self.assertEqual(shown["afterRefusal"], shown["cueLines"])

    def test_served(self):
        server = SiteServer(pathlib.Path(ARGS.page).resolve().parent)
        try:
            self.check_flow(server.origin)
        finally:
            server.stop()

    def test_from_disk(self):
        self.check_flow(pathlib.Path(ARGS.page).resolve().as_uri())


if __name__ == "__main__":
    web_page.run_tests(FirefoxTest, with_shots=False)
