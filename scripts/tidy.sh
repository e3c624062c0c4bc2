#!/usr/bin/env bash
# Checks conversion/, export/ and net/ with clang-tidy 14 and the committed .clang-tidy (their
# headers included); exits non-zero on any finding. The compile commands come from build/tidy,
# the dev preset configured without tests or benchmarks; nothing is built. The files are checked
# in parallel (JOBS, default 2).
#
# Usage: scripts/tidy.sh
set -euo pipefail
cd "$(dirname "$0")/.."

clang_tidy="$(command -v clang-tidy-14 || true)"
if [ -z "$clang_tidy" ]; then
  echo "tidy.sh: clang-tidy-14 is missing (scripts/install-deps.sh test)" >&2
  exit 2
fi

build=build/tidy
cmake --preset dev -B "$build" -DBUILD_TESTING=OFF -DTARVELIN_BUILD_BENCH=OFF >/dev/null
root="$(pwd)"
mapfile -t files < <(python3 - "$build/compile_commands.json" "$root" <<'PY'
import json, re, sys
commands, root = sys.argv[1], sys.argv[2]
pattern = re.compile(re.escape(root) + r"/(conversion|export|net)/[^/]+\.cpp$")
for entry in json.load(open(commands)):
    if pattern.match(entry["file"]):
        print(entry["file"])
PY
)
if [ ${#files[@]} -eq 0 ]; then
  echo "tidy.sh: no sources of conversion/, export/ or net/ in $build/compile_commands.json" >&2
  exit 2
fi

# clang's count of the warnings it hid in other headers says nothing: it is left out.
if printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "${JOBS:-2}" "$clang_tidy" -p "$build" --quiet \
    2> >(grep -vE '^[0-9]+ warnings? generated\.$' >&2); then
  echo "tidy.sh: ${#files[@]} files clean"
else
  echo "tidy.sh: clang-tidy reports findings" >&2
  exit 1
fi
