#!/usr/bin/env python3
"""The page's translated texts: python3 page_texts.py CATALOGUE OUTPUT SOURCE...

Writes OUTPUT, a C++ table of the texts that SOURCE files mark with
QT_TRANSLATE_NOOP("TelvanaCalc", "...") and their translations in the Qt catalogue CATALOGUE
(a .ts file), sorted by source text (byte order), so that the page shows telvana-calc's own
translations and none is written twice. A text the catalogue does not translate is left out: the
page then shows it as written in the code.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

CONTEXT = "TelvanaCalc"
MARKER = re.compile(r'QT_TRANSLATE_NOOP\(\s*"' + CONTEXT + r'"\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def marked_texts(path):
    with open(path, encoding="utf-8") as source:
        code = source.read()
    for match in MARKER.finditer(code):
        parts = LITERAL.findall(match.group(1))
        yield "".join(re.sub(r"\\(.)", lambda e: ESCAPES[e.group(1)], part) for part in parts)


def catalogue(path):
    texts = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        if context.findtext("name") != CONTEXT:
            continue
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            if translation.text:
                texts[message.findtext("source")] = translation.text
    return texts


def literal(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'


def main(arguments):
    if len(arguments) < 3:
        sys.exit(__doc__.strip().splitlines()[0])
    translated = catalogue(arguments[0])
    wanted = {text for path in arguments[2:] for text in marked_texts(path)}
    pairs = sorted(((text, translated[text]) for text in wanted if text in translated),
                   key=lambda pair: pair[0].encode("utf-8"))
    rows = "".join("    {%s,\n     %s},\n" % (literal(source), literal(text)) for source, text in pairs)
    with open(arguments[1], "w", encoding="utf-8", newline="\n") as out:
        out.write("// Made by web/page_texts.py from %s at build time.\n"
                  "#include <array>\n\n"
                  "namespace telvana::web {\n\n"
                  "struct PageText {\n    const char* source;\n    const char* text;\n};\n\n"
                  "// By source, in byte order.\n"
                  "constexpr std::array<PageText, %d> kPageTexts = {{\n%s}};\n\n"
                  "} // namespace telvana::web\n" % (arguments[0].replace("\\", "/").split("/")[-1], len(pairs), rows))


if __name__ == "__main__":
    main(sys.argv[1:])
