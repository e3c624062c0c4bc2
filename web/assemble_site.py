#!/usr/bin/python3
"""Assembles the page's generated files in the site folder, after its static files are copied.

  assemble_site.py --site DIR --core tarvelin-core.js --wasm tarvelin-core.wasm
                   --worker web/worker.js --service-worker web/sw.js
                   --page staging/index.html --header conversion/Messages.h ...

Writes, in this order:
- texts.js, the core's shared texts, and index.html with them filled in (make_texts.py);
- tarvelin-worker.js: the texts, the compiled module and the worker's message handling in one
  function, tarvelinWorkerMain, which runs at once when the script is a worker's and only is
  defined when a page opened from disk loads it to start its worker from a blob;
- tarvelin-core.wasm, and tarvelin-wasm.js with the same bytes as base64 for a page opened from
  disk, which may not fetch a file (served, the page never loads it);
- sw.js, the service worker, with the page's files, the SHA-256 of each, and a cache name taken
  from them.
"""
import argparse
import base64
import hashlib
import pathlib
import shutil

import make_texts

# Files a service worker does not keep: itself, and what only a page opened from disk loads.
NOT_CACHED = {"sw.js", "tarvelin-wasm.js"}


def write(path, text):
    temporary = path.with_name(path.name + ".tmp")
    temporary.write_text(text, encoding="utf-8")
    temporary.replace(path)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--site", "--core", "--wasm", "--worker", "--service-worker", "--page"):
        parser.add_argument(option, required=True)
    parser.add_argument("--header", action="append", required=True)
    args = parser.parse_args()
    site = pathlib.Path(args.site)

    texts = make_texts.read_texts(args.header)
    texts_script = make_texts.texts_script(texts)
    write(site / "texts.js", texts_script)
    write(site / "index.html",
          make_texts.fill(pathlib.Path(args.page).read_text(encoding="utf-8"), texts, args.page))

    core = pathlib.Path(args.core).read_text(encoding="utf-8")
    worker = pathlib.Path(args.worker).read_text(encoding="utf-8")
    write(site / "tarvelin-worker.js",
          "// Generated from the core's texts, the compiled core and web/worker.js: the page's "
          "worker.\n"
          f"function tarvelinWorkerMain() {{\n{texts_script}\n{core}\n{worker}\n}}\n"
          "if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {\n"
          "  tarvelinWorkerMain();\n}\n")

    wasm = pathlib.Path(args.wasm).read_bytes()
    shutil.copyfile(args.wasm, site / "tarvelin-core.wasm")
    write(site / "tarvelin-wasm.js",
          "// Generated: the core's WebAssembly for a page opened from disk.\n"
          f"self.tarvelinWasmBase64 = '{base64.b64encode(wasm).decode('ascii')}';\n")

    files = sorted(str(p.relative_to(site)) for p in site.rglob("*")
                   if p.is_file() and p.name not in NOT_CACHED and not p.name.endswith(".tmp"))
    hashes = {name: hashlib.sha256((site / name).read_bytes()).hexdigest()[:16] for name in files}
    hashes["./"] = hashes["index.html"]  # the folder's address answers with index.html
    version = hashlib.sha256("".join(f"{name}\0{hashes[name]}\0" for name in files).encode())
    listed = ",\n  ".join(f"'{name}': '{hashes[name]}'" for name in ["./", *files])
    service_worker = pathlib.Path(args.service_worker).read_text(encoding="utf-8")
    write(site / "sw.js", service_worker.replace("@CACHE_VERSION@", version.hexdigest()[:16])
          .replace("@FILES@", f"{{\n  {listed},\n}}"))

if __name__ == "__main__":
    main()
