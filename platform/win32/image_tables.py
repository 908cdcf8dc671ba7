#!/usr/bin/env python3
"""Points a program's export and exception directories at their tables.

    image_tables.py IMAGE.EXE IMAGE.map

platform/win32/image.ld places the exports (.edata) and the exception table
(.pdata) inside .rdata, between the symbols __edata_start__/__edata_end__ and
__pdata_start__/__pdata_end__. GNU ld fills those two directories only from
sections of their own names, so it leaves them empty: this fills them from the
symbols as the link map gives them, after checking that each table is whole
and where it belongs, and makes the image's checksum again. The loader, the
unwinder (RtlLookupFunctionEntry) and GetProcAddress find the tables by the
directories alone, whatever section holds them.

It refuses, and leaves the file as it was, when a table is not inside .rdata,
when a directory already names something else, when the exception table is
not sorted or its functions overlap or lie outside the code, or when an export
names an address inside the export table (which would make it a forwarder).
An image whose directories already name its tables is left as it is."""
import os
import re
import struct
import sys

EXPORT, EXCEPTION = 0, 3
NAMES = {EXPORT: "export", EXCEPTION: "exception"}
IMAGE_SCN_CNT_CODE = 0x20


def fail(image, why):
    sys.exit(f"image_tables: {os.path.basename(image)}: {why}")


def symbols(map_file):
    """The addresses of the table symbols that the link map lists."""
    found = {}
    pattern = re.compile(r"^\s+0x([0-9a-f]+)\s+(__(?:edata|pdata)_(?:start|end)__)\s*=")
    with open(map_file) as lines:
        for line in lines:
            m = pattern.match(line)
            if m:
                found[m.group(2)] = int(m.group(1), 16)
    return found


class Image:
    def __init__(self, data):
        self.data = bytearray(data)
        if self.data[:2] != b"MZ":
            raise ValueError("not an executable image (no MZ header)")
        self.pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[self.pe:self.pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        coff = self.pe + 4
        count, = struct.unpack_from("<H", self.data, coff + 2)
        optional_size, = struct.unpack_from("<H", self.data, coff + 16)
        self.optional = coff + 20
        if struct.unpack_from("<H", self.data, self.optional)[0] != 0x20B:
            raise ValueError("not a 64-bit image")
        self.image_base, = struct.unpack_from("<Q", self.data, self.optional + 24)
        self.checksum_at = self.optional + 64
        self.directories = self.optional + 112
        self.sections = []
        at = self.optional + optional_size
        for i in range(count):
            name, vsize, va, raw_size, raw_at = struct.unpack_from("<8sIIII", self.data, at + 40 * i)
            flags, = struct.unpack_from("<I", self.data, at + 40 * i + 36)
            self.sections.append((name.rstrip(b"\0").decode(), va, vsize, raw_at, raw_size, flags))

    def section(self, name):
        return next((s for s in self.sections if s[0] == name), None)

    def section_of(self, rva):
        return next((s for s in self.sections if s[1] <= rva < s[1] + s[2]), None)

    def read(self, rva, size):
        s = self.section_of(rva)
        if not s or rva + size > s[1] + min(s[2], s[4]):
            raise ValueError(f"RVA {rva:#x} (+{size}) is not in the file")
        at = s[3] + rva - s[1]
        return bytes(self.data[at:at + size])

    def directory(self, index):
        return struct.unpack_from("<II", self.data, self.directories + 8 * index)

    def set_directory(self, index, rva, size):
        struct.pack_into("<II", self.data, self.directories + 8 * index, rva, size)

    def checksum(self):
        """The PE checksum: the file's 16-bit words summed with their carries
        folded back, the checksum field counted as zero, plus the length."""
        data = bytes(self.data[:self.checksum_at]) + b"\0\0\0\0" + bytes(self.data[self.checksum_at + 4:])
        if len(data) % 2:
            data += b"\0"
        total = 0
        for (word,) in struct.iter_unpack("<H", data):
            total += word
            total = (total & 0xFFFF) + (total >> 16)
        return ((total & 0xFFFF) + (total >> 16)) + len(self.data)


def check_exceptions(image, rva, size):
    if size % 12:
        raise ValueError(f"the exception table's size {size} is not a whole number of entries")
    previous_end = 0
    for i in range(size // 12):
        begin, end, unwind = struct.unpack("<III", image.read(rva + 12 * i, 12))
        code = image.section_of(begin)
        if begin >= end or not code or not code[5] & IMAGE_SCN_CNT_CODE or end > code[1] + code[2]:
            raise ValueError(f"exception entry {i} ({begin:#x}-{end:#x}) is not a function in the code")
        if begin < previous_end:
            raise ValueError(f"exception entry {i} ({begin:#x}) is out of order or overlaps the one before")
        if not image.section_of(unwind & ~1):
            raise ValueError(f"exception entry {i} has its unwind data outside the image")
        previous_end = end


def check_exports(image, rva, size):
    if size < 40:
        raise ValueError(f"the export table is {size} bytes, less than its directory")
    (_, _, _, _, name, _, functions, names, at_functions, at_names,
     at_ordinals) = struct.unpack("<IIHHIIIIIII", image.read(rva, 40))
    inside = lambda at, length: rva <= at and at + length <= rva + size
    if not (inside(name, 1) and inside(at_functions, 4 * functions) and inside(at_names, 4 * names)
            and inside(at_ordinals, 2 * names)):
        raise ValueError("the export directory names parts outside the export table")
    for (function,) in struct.iter_unpack("<I", image.read(at_functions, 4 * functions)):
        if function and inside(function, 1):
            raise ValueError(f"export at {function:#x} lies in the export table (a forwarder)")
        code = image.section_of(function)
        if function and (not code or not code[5] & IMAGE_SCN_CNT_CODE):
            raise ValueError(f"export at {function:#x} is not in the code")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: image_tables.py IMAGE.EXE IMAGE.map")
    path, map_file = sys.argv[1:]
    with open(path, "rb") as f:
        original = f.read()
    try:
        image = Image(original)
        found = symbols(map_file)
        rdata = image.section(".rdata")
        if not rdata:
            raise ValueError("no .rdata section")
        for index, table, check in ((EXPORT, "edata", check_exports),
                                    (EXCEPTION, "pdata", check_exceptions)):
            start, end = found.get(f"__{table}_start__"), found.get(f"__{table}_end__")
            if start is None or end is None:
                raise ValueError(f"the link map has no __{table}_start__/__{table}_end__")
            rva, size = start - image.image_base, end - start
            if size and not (rdata[1] <= rva and rva + size <= rdata[1] + rdata[2]):
                raise ValueError(f"the {NAMES[index]} table ({rva:#x}, {size} bytes) is not in .rdata")
            want = (rva, size) if size else (0, 0)
            have = image.directory(index)
            if have not in ((0, 0), want):
                raise ValueError(f"the {NAMES[index]} directory already names {have[0]:#x} ({have[1]} bytes)")
            if size:
                check(image, rva, size)
            image.set_directory(index, *want)
        struct.pack_into("<I", image.data, image.checksum_at, image.checksum())
    except (ValueError, struct.error, OSError) as why:
        fail(path, why)
    if bytes(image.data) == original:
        return
    # Written whole beside the image, then put in its place.
    temporary = path + ".tables"
    with open(temporary, "wb") as f:
        f.write(image.data)
    os.chmod(temporary, os.stat(path).st_mode)
    os.replace(temporary, path)


if __name__ == "__main__":
    main()
