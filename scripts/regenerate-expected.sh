#!/bin/sh
# Rewrites every expected output of the golden cases from the independent Python references, in
# the order they build on each other: the cue lines of each list, also for the track choices of
# its tracks.txt (reference_extract.py), the cue rows of each cue-line text (reference_rows.py),
# the music reports (reference_report.py, which reads each list through the extraction reference
# itself), and the reports with a work catalogue (reference_report.py --generate-catalogue).
# Run it after a reference changed, then review the diff: the references, not our program, say
# what is right.
set -eu
cd "$(dirname "$0")/.."
python3 tests/support/reference_extract.py --generate tests/data/cases
python3 tests/support/reference_rows.py --generate tests/data/cases tests/data/cue-lines
python3 tests/support/reference_report.py --generate tests/data/cases tests/data/report
# The workbook catalogues are read with openpyxl (Debian's python3-openpyxl): take the system
# Python when the first python3 on the path lacks it.
python_xlsx=python3
python3 -c "import openpyxl" 2>/dev/null || python_xlsx=/usr/bin/python3
"$python_xlsx" tests/support/reference_report.py --generate-catalogue tests/data/catalogue-cases
git status --short -- tests/data
