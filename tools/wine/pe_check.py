#!/usr/bin/env python3
"""Reads a 32-bit Windows program's header, import table and resources, and checks that it runs
on Windows XP SP3: it imports only from the DLLs below and only functions that XP's copies of them
export, its header asks for Windows 5.1 at most, and it carries its icon (16, 32 and 48 pixels),
its version information and its manifest.

    pe_check.py quorb.exe [--list]

--list prints the imports instead. The export lists are ours, written down from the Windows
API documentation's "minimum supported client" of each function: a new import that is not on a
list fails here until someone has checked that XP SP3 has it and added it."""
import struct
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
XP_EXPORTS_FILE = HERE / "xp-sp3-exports.txt"


def load_xp_exports():
    """DLL name (lower case) -> set of function names, from lines 'DLL FUNCTION'."""
    exports = {}
    for line in XP_EXPORTS_FILE.read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        dll, name = line.split()
        exports.setdefault(dll.lower(), set()).add(name)
    return exports


class Pe:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not a Windows program (no MZ)")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        machine, sections, _, _, _, opt_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        self.machine = machine
        opt = pe + 24
        if struct.unpack_from("<H", data, opt)[0] != 0x10B:
            raise ValueError("not a 32-bit program")
        self.os_version = struct.unpack_from("<HH", data, opt + 40)
        self.subsystem_version = struct.unpack_from("<HH", data, opt + 48)
        self.subsystem = struct.unpack_from("<H", data, opt + 68)[0]
        self.dirs = [struct.unpack_from("<II", data, opt + 96 + 8 * i) for i in range(16)]
        self.sections = []
        at = opt + opt_size
        for i in range(sections):
            _, vsize, va, rsize, raw = struct.unpack_from("<8sIIII", data, at + 40 * i)
            self.sections.append((va, max(vsize, rsize), raw))

    def offset(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return rva - va + raw
        raise ValueError(f"address {rva:#x} is in no section")

    def cstring(self, rva):
        at = self.offset(rva)
        return self.data[at:self.data.index(b"\0", at)].decode("ascii")

    def imports(self):
        """[(dll, function)], ordinals as '#N'."""
        rva, size = self.dirs[1]
        found = []
        at = self.offset(rva)
        while True:
            lookup, _, _, name, first = struct.unpack_from("<IIIII", self.data, at)
            if name == 0:
                break
            dll = self.cstring(name)
            thunk = self.offset(lookup or first)
            while True:
                entry = struct.unpack_from("<I", self.data, thunk)[0]
                if entry == 0:
                    break
                if entry & 0x80000000:
                    found.append((dll, f"#{entry & 0xFFFF}"))
                else:
                    found.append((dll, self.cstring(entry + 2)))
                thunk += 4
            at += 20
        return found

    def resources(self):
        """{type id: [data bytes, ...]} for the resource types with numeric ids."""
        rva, size = self.dirs[2]
        if rva == 0:
            return {}
        base = self.offset(rva)

        def entries(at):
            named, ids = struct.unpack_from("<HH", self.data, at + 12)
            for i in range(named + ids):
                yield struct.unpack_from("<II", self.data, at + 16 + 8 * i)

        def leaves(at):
            for _, target in entries(at):
                if target & 0x80000000:
                    yield from leaves(base + (target & 0x7FFFFFFF))
                else:
                    data_rva, data_size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset(data_rva)
                    yield self.data[start:start + data_size]

        found = {}
        for ident, target in entries(base):
            if ident & 0x80000000 or not target & 0x80000000:
                continue
            found[ident] = list(leaves(base + (target & 0x7FFFFFFF)))
        return found


RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 14, 16, 24


def icon_sizes(group):
    _, _, count = struct.unpack_from("<HHH", group, 0)
    sizes = []
    for i in range(count):
        w, h = group[6 + 14 * i], group[7 + 14 * i]
        sizes.append((w or 256, h or 256))
    return sizes


def version_strings(block):
    """The StringFileInfo's key/value pairs, read from the UTF-16 text of the version block."""
    text = block.decode("utf-16-le", errors="replace")
    pairs = {}
    for key in ("CompanyName", "FileDescription", "FileVersion", "ProductName",
                "ProductVersion", "LegalCopyright", "OriginalFilename"):
        at = text.find(key + "\0")
        if at < 0:
            continue
        rest = text[at + len(key) + 1:].lstrip("\0")
        pairs[key] = rest.split("\0", 1)[0]
    return pairs


def check(path):
    pe = Pe(Path(path).read_bytes())
    problems = []
    if pe.machine != 0x14C:
        problems.append(f"machine {pe.machine:#x} is not i386")
    for what, version in (("operating system", pe.os_version),
                          ("subsystem", pe.subsystem_version)):
        if version != (5, 1):
            problems.append(f"the header asks for {what} {version[0]}.{version[1]}, not 5.1 (XP)")
    if pe.subsystem != 2:
        problems.append(f"subsystem {pe.subsystem} is not the Windows GUI (2)")

    xp = load_xp_exports()
    for dll, name in pe.imports():
        known = xp.get(dll.lower())
        if known is None:
            problems.append(f"imports from {dll}, which is not on the list of XP DLLs")
        elif name not in known:
            problems.append(f"imports {dll}!{name}, which is not on XP SP3's list")

    res = pe.resources()
    groups = res.get(RT_GROUP_ICON, [])
    sizes = sorted(set(s for g in groups for s in icon_sizes(g)))
    for want in ((16, 16), (32, 32), (48, 48)):
        if want not in sizes:
            problems.append(f"the icon has no {want[0]}-pixel image (has {sizes})")
    versions = [version_strings(v) for v in res.get(RT_VERSION, [])]
    strings = versions[0] if versions else {}
    for key in ("ProductName", "CompanyName", "LegalCopyright", "FileVersion"):
        if not strings.get(key):
            problems.append(f"the version information has no {key}")
    manifests = res.get(RT_MANIFEST, [])
    manifest = manifests[0].decode("utf-8", errors="replace") if manifests else ""
    for needle in ('level="asInvoker"', "supportedOS", "<dpiAware"):
        if needle not in manifest:
            problems.append(f"the manifest lacks {needle}")
    return problems, strings, sizes


def main():
    args = sys.argv[1:]
    if not args or args[0] in ("-h", "--help"):
        print(__doc__)
        return 2 if not args else 0
    if "--list" in args:
        for dll, name in Pe(Path(args[0]).read_bytes()).imports():
            print(dll, name)
        return 0
    problems, strings, sizes = check(args[0])
    print(f"{args[0]}: {strings.get('ProductName', '?')} {strings.get('FileVersion', '?')}, "
          f"icon sizes {sizes}")
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
