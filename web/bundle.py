#!/usr/bin/env python3
"""The page's modules as one classic script: python3 bundle.py ENTRY OUTPUT

Chromium refuses module scripts on a page opened from a file (its origin is null), so the page's
ES modules (web/js/) are joined at build time into one classic script. Each module becomes a
function of its own, called once in dependency order: its top-level names stay its own, and an
import becomes a constant taken from the exports of the module it names. Only the forms the page
uses are understood; anything else is refused, so that nothing is joined wrongly:
    import { a, b as c } from './name.js';
    export function f / export async function f / export const x / export class C
"""
import os
import re
import sys

IMPORT = re.compile(r"^import\s*\{([^}]*)\}\s*from\s*'\./([A-Za-z_][\w]*)\.js';[ \t]*$", re.M)
EXPORT = re.compile(r"^export\s+(?:(?:async\s+)?function\*?|const|class)\s+([A-Za-z_$][\w$]*)", re.M)
ANY_MODULE_SYNTAX = re.compile(r"^\s*(?:import|export)\b", re.M)


def fail(path, message):
    sys.exit("%s: %s" % (path, message))


def read_module(path):
    with open(path, encoding="utf-8") as source:
        code = source.read()
    imports = []
    for match in IMPORT.finditer(code):
        names = []
        for item in match.group(1).split(","):
            item = item.strip()
            if not item:
                continue
            parts = item.split()
            if len(parts) == 1:
                names.append(parts[0])
            elif len(parts) == 3 and parts[1] == "as":
                names.append("%s: %s" % (parts[0], parts[2]))
            else:
                fail(path, "an import this script does not understand: " + item)
        imports.append((match.group(2), names))
    body = IMPORT.sub("", code)
    exports = EXPORT.findall(body)
    body = EXPORT.sub(lambda m: m.group(0)[len("export"):].lstrip(), body)
    left = ANY_MODULE_SYNTAX.search(body)
    if left:
        line = body[left.start():].splitlines()[0]
        fail(path, "an import or export this script does not understand: " + line.strip())
    return imports, exports, body.strip("\n")


def ordered(entry):
    """The modules entry reaches, each after every module it imports."""
    folder = os.path.dirname(entry)
    done, order, visiting = {}, [], set()

    def visit(name):
        if name in done:
            return
        if name in visiting:
            fail(entry, "modules that import each other: " + name)
        visiting.add(name)
        path = os.path.join(folder, name + ".js")
        module = read_module(path)
        for dependency, _ in module[0]:
            visit(dependency)
        visiting.discard(name)
        done[name] = module
        order.append(name)

    visit(os.path.splitext(os.path.basename(entry))[0])
    return order, done


def main(arguments):
    if len(arguments) != 2:
        sys.exit(__doc__.strip().splitlines()[0])
    entry, output = arguments
    order, modules = ordered(entry)
    parts = ["// Made by web/bundle.py at build time from the modules in web/js/: edit those.",
             "'use strict';", "(() => {"]
    for name in order:
        imports, exports, body = modules[name]
        for dependency, names in imports:
            missing = [n.split(":")[0] for n in names if n.split(":")[0] not in modules[dependency][1]]
            if missing:
                fail(name + ".js", "%s.js does not export %s" % (dependency, ", ".join(missing)))
        lines = ["const { %s } = module_%s;" % (", ".join(names), dependency)
                 for dependency, names in imports]
        parts.append("// %s.js" % name)
        parts.append("const module_%s = (() => {" % name)
        parts.extend(lines)
        parts.append(body)
        parts.append("return { %s };" % ", ".join(exports))
        parts.append("})();")
    parts.append("})();")
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
