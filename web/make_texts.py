"""The page's shared texts, read from the core's headers, so each stands in one source file
(used by assemble_site.py).

Every `inline constexpr std::u16string_view kName = u"..." u"...";` and every
`inline constexpr std::array<std::u16string_view, N> kName{u"...", ...};` of the headers becomes
a member of the frozen object TarvelinTexts of the page's texts.js. In the page's HTML, {{kName}} is
replaced by that text, HTML-escaped. An unknown name fails the build.
"""
import html
import json
import pathlib
import re
import sys

STRING = re.compile(r'u"((?:[^"\\]|\\.)*)"')
SCALAR = re.compile(r"inline\s+constexpr\s+std::u16string_view\s+(k\w+)\s*=\s*((?:\s*u\"(?:[^\"\\]|\\.)*\")+)\s*;")
ARRAY = re.compile(r"inline\s+constexpr\s+std::array<std::u16string_view,\s*\d+>\s+(k\w+)\s*\{([^}]*)\}\s*;")
PLACEHOLDER = re.compile(r"\{\{(k\w+)\}\}")


def unescape(literal):
    """A C++ string literal's text (the escapes the headers use)."""
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), literal)


def read_texts(headers):
    texts = {}
    for header in headers:
        source = pathlib.Path(header).read_text(encoding="utf-8")
        source = re.sub(r"//[^\n]*", "", source)
        for name, literals in SCALAR.findall(source):
            texts[name] = "".join(unescape(s) for s in STRING.findall(literals))
        for name, items in ARRAY.findall(source):
            texts[name] = [unescape(s) for s in STRING.findall(items)]
    return texts


def texts_script(texts):
    return ("// Generated from the core's texts (conversion/Messages.h and the column tables); "
            "do not edit.\n'use strict';\n"
            f"const TarvelinTexts = Object.freeze({json.dumps(texts, ensure_ascii=False, indent=1)});\n")


def fill(page, texts, name):
    """The page with every {{kName}} replaced by its text, HTML-escaped."""
    unknown = sorted({key for key in PLACEHOLDER.findall(page) if key not in texts})
    if unknown:
        sys.exit(f"{name}: no text named {', '.join(unknown)} in the headers")
    return PLACEHOLDER.sub(lambda m: html.escape(str(texts[m.group(1)]), quote=True), page)
