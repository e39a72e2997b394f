#!/usr/bin/env python3
"""The service worker of one publication: python3 stamp_worker.py TEMPLATE OUTPUT SITE VERSION FILE...

Writes TEMPLATE to OUTPUT with its cache's name, telvana-VERSION-HASH (HASH: the first 16 hex
digits of the SHA-256 over the names and bytes of the site's FILEs, paths relative to SITE), and
the list of those files ('./' first, the page's own address). Any change of a file names a new
cache, so that a browser that kept the page takes the new publication at its next visit.
"""
import hashlib
import json
import os
import sys


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__.strip().splitlines()[0])
    template, output, site, version = sys.argv[1:5]
    files = sys.argv[5:]
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        digest.update(name.encode("utf-8") + b"\0" + str(len(data)).encode() + b"\0" + data)
    cache = "telvana-%s-%s" % (version, digest.hexdigest()[:16])
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for marker in ("'@CACHE@'", "['@FILES@']"):
        if text.count(marker) != 1:
            sys.exit("%s: %s must appear once" % (template, marker))
    text = text.replace("'@CACHE@'", json.dumps(cache))
    text = text.replace("['@FILES@']", json.dumps(["./"] + files))
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
