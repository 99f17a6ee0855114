"""Reads what the release tests check in a PE32+ file; standard library only."""

from __future__ import annotations

import struct
from dataclasses import dataclass
from pathlib import Path


@dataclass
class Section:
    name: str
    rva: int
    virtual_size: int
    raw_offset: int
    raw_size: int


class PeFile:
    def __init__(self, path: Path):
        self.data = path.read_bytes()
        d = self.data
        if d[:2] != b"MZ":
            raise ValueError(f"{path} is no PE file")
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path} is no PE file")
        coff = pe + 4
        (self.machine, sections, self.time_date_stamp, self.symbol_table, self.symbol_count, optional_size,
         _) = struct.unpack_from("<HHIIIHH", d, coff)
        opt = coff + 20
        if struct.unpack_from("<H", d, opt)[0] != 0x20B:
            raise ValueError(f"{path} is not a 64-bit PE file")
        self.checksum = struct.unpack_from("<I", d, opt + 64)[0]
        directory_count = struct.unpack_from("<I", d, opt + 108)[0]
        self.directories = [struct.unpack_from("<II", d, opt + 112 + 8 * i) for i in range(directory_count)]
        self.sections = []
        table = opt + optional_size
        for i in range(sections):
            name, vsize, rva, raw_size, raw_offset = struct.unpack_from("<8sIIII", d, table + 40 * i)
            self.sections.append(Section(name.rstrip(b"\0").decode(), rva, vsize, raw_offset, raw_size))

    def offset(self, rva: int) -> int:
        for s in self.sections:
            if s.rva <= rva < s.rva + max(s.virtual_size, s.raw_size):
                return s.raw_offset + rva - s.rva
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def directory(self, index: int) -> tuple[int, int]:
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def c_string(self, rva: int) -> str:
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imported_dlls(self) -> list[str]:
        rva, _ = self.directory(1)
        names = []
        if not rva:
            return names
        at = self.offset(rva)
        while True:
            lookup, stamp, chain, name, thunks = struct.unpack_from("<IIIII", self.data, at)
            if not (lookup or name or thunks):
                return names
            names.append(self.c_string(name))
            at += 20

    def resource_time_stamps(self) -> list[int]:
        """The time stamp of every directory in the resource tree."""
        rva, size = self.directory(2)
        if not rva:
            return []
        base = self.offset(rva)
        stamps = []

        def walk(at: int) -> None:
            stamps.append(struct.unpack_from("<I", self.data, at + 4)[0])
            named, numbered = struct.unpack_from("<HH", self.data, at + 12)
            for i in range(named + numbered):
                _, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                if target & 0x80000000:
                    walk(base + (target & 0x7FFFFFFF))

        walk(base)
        return stamps

    def has_debug_directory(self) -> bool:
        rva, size = self.directory(6)
        return bool(rva and size)

    def has_section(self, name: str) -> bool:
        return any(s.name == name for s in self.sections)
