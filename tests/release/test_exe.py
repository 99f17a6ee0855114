"""zelkora.exe as it is shipped: small, importing only DLLs that every
Windows 10 and 11 has, free of time stamps and debug data, and carrying the
project's version, which the README states too.

Configuration from the environment (ctest sets it): ZK_EXE, ZK_VERSION (the
CMake project version) and ZK_SOURCE_DIR.
"""

from __future__ import annotations

import os
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from pe_file import PeFile  # noqa: E402

# In System32 of every Windows 10 and 11 edition.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "shell32.dll", "winhttp.dll", "msvcrt.dll",
    "advapi32.dll", "ole32.dll", "oleaut32.dll", "shlwapi.dll", "imm32.dll", "uxtheme.dll", "comdlg32.dll",
    "version.dll", "ws2_32.dll", "bcrypt.dll", "dwmapi.dll", "shcore.dll", "ntdll.dll",
}
MAX_SIZE = 1024 * 1024
# The save dialog's, the notice fetch's, those of the native controls, the
# monitors' EDIDs' and the picture's PNG encoder.
LOADED_WHEN_USED = {"comdlg32.dll", "winhttp.dll", "comctl32.dll", "uxtheme.dll", "setupapi.dll",
                    "windowscodecs.dll"}


def utf16(text: str) -> bytes:
    return text.encode("utf-16-le")


class ShippedExe(unittest.TestCase):
    @classmethod
    def setUpClass(cls) -> None:
        cls.path = Path(os.environ["ZK_EXE"])
        cls.pe = PeFile(cls.path)
        cls.version = os.environ["ZK_VERSION"]

    def test_is_at_most_one_mebibyte(self) -> None:
        self.assertLessEqual(self.path.stat().st_size, MAX_SIZE)

    def test_imports_only_dlls_every_windows_ships(self) -> None:
        imports = {name.lower() for name in self.pe.imported_dlls()}
        self.assertIn("kernel32.dll", imports, "the import table was not read")
        self.assertEqual(imports - SYSTEM_DLLS, set())

    def test_imports_none_of_the_dlls_that_only_some_features_need(self) -> None:
        # Each is loaded when its feature is first used: an import would load
        # it, and all it brings with it, at every start into the tray.
        imports = {name.lower() for name in self.pe.imported_dlls()}
        self.assertIn("kernel32.dll", imports, "the import table was not read")
        self.assertEqual(imports & LOADED_WHEN_USED, set())

    def test_is_stripped_and_has_no_time_stamps(self) -> None:
        # The linker's COFF symbol table, which a release build leaves out.
        self.assertEqual((self.pe.symbol_table, self.pe.symbol_count), (0, 0))
        self.assertEqual(self.pe.time_date_stamp, 0)
        self.assertEqual(set(self.pe.resource_time_stamps()), {0})
        self.assertFalse(self.pe.has_debug_directory())
        self.assertFalse(any(s.name.startswith(".debug") for s in self.pe.sections))
        self.assertFalse(self.pe.has_section(".buildid"))

    def test_version_resource_and_manifest_carry_the_project_version(self) -> None:
        major, minor, patch = (int(p) for p in self.version.split("."))
        quad = f"{major}.{minor}.{patch}.0"
        key = self.pe.data.find(utf16("FileVersion\0"))
        self.assertGreater(key, 0)
        # The value follows the key, aligned to four bytes.
        self.assertIn(utf16(quad + "\0"), self.pe.data[key:key + 40 + 2 * len(quad)])
        self.assertIn(f'name="Zelkora" version="{quad}"'.encode(), self.pe.data)
        # VS_FIXEDFILEINFO: its signature, then the binary file version.
        fixed = self.pe.data.find(bytes.fromhex("bd04effe"))
        self.assertGreater(fixed, 0)
        ms, ls = int.from_bytes(self.pe.data[fixed + 8:fixed + 12], "little"), int.from_bytes(
            self.pe.data[fixed + 12:fixed + 16], "little")
        self.assertEqual((ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF), (major, minor, patch, 0))

    def test_readme_states_the_same_version(self) -> None:
        readme = (Path(os.environ["ZK_SOURCE_DIR"]) / "README.md").read_text(encoding="utf-8")
        # Every x.y.z in it: the version, the package's name, the guide's title.
        stated = re.findall(r"(?<![\d.])(\d+\.\d+\.\d+)(?![\d.])", readme)
        self.assertGreaterEqual(len(stated), 3, "the README states no version")
        self.assertEqual(set(stated), {self.version})


class UserGuide(unittest.TestCase):
    """The guide that ships beside the exe opens right in any Notepad."""

    def test_is_utf8_with_bom_and_crlf_lines(self) -> None:
        data = (Path(os.environ["ZK_SOURCE_DIR"]) / "res" / "はじめにお読みください.txt").read_bytes()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"))
        text = data[3:].decode("utf-8")
        self.assertNotIn("\n", text.replace("\r\n", ""), "every line ends in CR LF")
        for name in ("zelkora.exe", "AppData.dat", "InfoLog.txt", "@VERSION@"):
            self.assertIn(name, text)

    def test_removing_the_program_names_every_file_it_writes(self) -> None:
        text = (Path(os.environ["ZK_SOURCE_DIR"]) / "res" / "はじめにお読みください.txt").read_text(
            encoding="utf-8-sig")
        start = text.find("■ アンインストール")
        self.assertGreaterEqual(start, 0, "the guide says nothing of removing it")
        end = text.find("■", start + 1)
        removal = text[start:end if end >= 0 else len(text)]
        # The kept copies of a history it could not read, and the temporary
        # files a write cut short leaves.
        for name in ("AppData.dat", "Options.ini", "History.csv", "History.<", "InfoLog.txt", ".tmp"):
            self.assertIn(name, removal)


if __name__ == "__main__":
    unittest.main(verbosity=2)
