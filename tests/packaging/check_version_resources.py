#!/usr/bin/env python3
"""The properties a Windows program shows (its version resource) and its icon, read from the
built .exe and compared with the build's version and names.

    check_version_resources.py --version 1.4.0.0 --product NAME --company NAME --copyright TEXT
                               --icon telvana.ico PROGRAM.exe=DESCRIPTION...

Only Python's standard library: the PE file's resource section is read as the PE/COFF format
lays it out."""

import argparse
import struct
import sys

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16


class Fault(Exception):
    pass


def resources(data):
    """{type id: [resource bytes, ...]} of the PE file's resource section."""
    if data[:2] != b"MZ":
        raise Fault("not a Windows program (no MZ header)")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise Fault("not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rsrc_rva, rsrc_size = struct.unpack_from("<II", data, directories + 2 * 8)
    if rsrc_rva == 0 or rsrc_size == 0:
        raise Fault("no resource section")
    table = optional + optional_size
    mapping = []
    for i in range(sections):
        size, rva, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
        mapping.append((rva, max(size, raw_size), raw))

    def offset(rva):
        for start, size, raw in mapping:
            if start <= rva < start + size:
                return raw + rva - start
        raise Fault("address 0x%x in no section" % rva)

    base = offset(rsrc_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * i)
            yield name, target

    found = {}
    for type_id, names in entries(0):
        if not names & 0x80000000:
            continue
        for _, languages in entries(names & 0x7FFFFFFF):
            if not languages & 0x80000000:
                continue
            for _, leaf in entries(languages & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + leaf)
                start = offset(rva)
                found.setdefault(type_id, []).append(data[start:start + size])
    return found


def block(data, at):
    """One node of a version resource: (key, value bytes, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    value_bytes = value_length * 2 if kind == 1 else value_length
    value = data[value_at:value_at + value_bytes]
    children = []
    child = (value_at + value_bytes + 3) & ~3
    while child < end:
        node = block(data, child)
        children.append(node)
        child = (node[3] + 3) & ~3
    return key, value, children, end


def version_info(data):
    """The four numbers of the file and product versions and the strings of every table."""
    key, fixed, children, _ = block(data, 0)
    if key != "VS_VERSION_INFO":
        raise Fault("version resource named %r" % key)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    if signature != 0xFEEF04BD:
        raise Fault("no fixed file information")

    def parts(ms, ls):
        return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

    strings = {}
    for name, _, tables, _ in children:
        if name != "StringFileInfo":
            continue
        for language, _, values, _ in tables:
            for value_key, value, _, _ in values:
                strings[(language, value_key)] = value.decode("utf-16-le").rstrip("\0")
    return parts(file_ms, file_ls), parts(product_ms, product_ls), strings


def icon_images(path):
    """The images of an .ico file, as a program's RT_ICON resources hold them."""
    with open(path, "rb") as file:
        data = file.read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1:
        raise Fault("%s is no icon file" % path)
    images = []
    for i in range(count):
        size, start = struct.unpack_from("<II", data, 6 + 16 * i + 8)
        images.append(data[start:start + size])
    return images


def check(program, description, options):
    with open(program, "rb") as file:
        found = resources(file.read())
    faults = []
    versions = found.get(RT_VERSION, [])
    if len(versions) != 1:
        return ["%d version resources, not 1" % len(versions)]
    file_version, product_version, strings = version_info(versions[0])
    for name, got in (("file version", file_version), ("product version", product_version)):
        if got != options.version:
            faults.append("%s %s, not %s" % (name, got, options.version))
    file_name = program.replace("\\", "/").rsplit("/", 1)[-1]
    expected = {
        "CompanyName": options.company,
        "FileDescription": description,
        "FileVersion": options.version,
        "LegalCopyright": options.copyright,
        "OriginalFilename": file_name,
        "ProductName": options.product,
        "ProductVersion": options.version,
    }
    languages = sorted({language for language, _ in strings})
    if not languages:
        faults.append("no StringFileInfo table")
    for language in languages:
        for key, value in expected.items():
            got = strings.get((language, key))
            if got != value:
                faults.append("%s %s: %r, not %r" % (language, key, got, value))
    if len(found.get(RT_GROUP_ICON, [])) != 1:
        faults.append("%d icon groups, not 1" % len(found.get(RT_GROUP_ICON, [])))
    if sorted(found.get(RT_ICON, [])) != sorted(icon_images(options.icon)):
        faults.append("its icon images are not those of %s" % options.icon)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for option in ("--version", "--product", "--company", "--copyright", "--icon"):
        parser.add_argument(option, required=True)
    parser.add_argument("programs", nargs="+", metavar="PROGRAM=DESCRIPTION")
    options = parser.parse_args()
    failed = False
    for given in options.programs:
        program, _, description = given.partition("=")
        try:
            faults = check(program, description, options)
        except (Fault, OSError, struct.error, UnicodeDecodeError) as error:
            faults = [str(error)]
        for fault in faults:
            print("%s: %s" % (program, fault))
        if not faults:
            print("%s: version %s, %r, icon as %s" % (program, options.version, description,
                                                     options.icon))
        failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
