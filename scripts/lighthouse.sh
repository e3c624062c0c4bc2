#!/usr/bin/env bash
# Lighthouse (mobile) on the page as scripts/web.sh serves it (scripts/serve-site.py: compressed,
# with cache headers), in Debian's Chromium, and Chromium's installability check of the page.
#   scripts/lighthouse.sh [--no-build]
# Prints the scores of Performance, Accessibility, Best Practices and SEO with the page's timings;
# the full reports go to build/lighthouse/. Scores vary with the machine's load: run it on a quiet
# machine and read it, it is no test. Needs the "web" group of scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

[ "${1:-}" = --no-build ] || scripts/web.sh --build-only >/dev/null
scripts/install-deps.sh web

port=${LIGHTHOUSE_PORT:-8765}
python3 scripts/serve-site.py --port "$port" build/web/site &
server=$!
trap 'kill "$server"' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" \
    2>/dev/null && break
  sleep 0.1
done
node tests/web/lighthouse_run.mjs "http://127.0.0.1:$port/" build/lighthouse
