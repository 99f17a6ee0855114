"""Runs the Win32 backend's stored-data tests that need a folder made from
outside Wine, and checks the folder afterwards: the stored files must still
hold exactly what they held, and nothing may lie beside them.

- A read-only folder, that nobody can write to, root included: the folder
  gets the immutable flag (chattr +i) when this runs as root, and loses its
  write bits otherwise.
- A full disk: the folder lies on a small tmpfs of its own, which the test
  fills.
- A picture saved into each of them leaves no file there. Mounting one needs root; elsewhere that case is skipped.

Usage (ctest runs it): test_stored_data_folders.py TEST-EXE WORK-FOLDER

The folders are made inside WORK-FOLDER (the build folder), on the disk the
repository is on, where the immutable flag works; /tmp may be a tmpfs.
"""

from __future__ import annotations

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

STORED = {
    "AppData.dat": b"1,80,3,0,5,2,1,1.00,4500,3000,6000,4200,0,1\r\n",
    "InfoLog.txt": "古いお知らせです。\r\n\r\n\r\n".encode("cp932"),
}
# On the full disk, in a folder of its own: a page of it, so that a row
# added to it needs a page more.
_HISTORY_HEAD = "\ufeff時刻,種類,値,点\r\n".encode()
_HISTORY_ROW = "2024-12-24 10:00:00,角度,45 [度],\"(0, 0) (10, 10)\"\r\n".encode()
HISTORY = {"History.csv": (_HISTORY_HEAD + _HISTORY_ROW * 100)[:4094] + b"\r\n"}


def make_read_only(folder: Path) -> bool:
    if os.geteuid() == 0:
        return subprocess.run(["chattr", "+i", str(folder)], capture_output=True).returncode == 0
    folder.chmod(0o555)
    return True


def make_writable(folder: Path) -> None:
    if os.geteuid() == 0:
        subprocess.run(["chattr", "-i", str(folder)], capture_output=True)
    folder.chmod(0o755)


def wine_path(folder: Path) -> str:
    return "Z:" + str(folder).replace("/", "\\")


class StoredDataFolders(unittest.TestCase):
    def run_case(self, test_filter: str, variable: str, folder: Path) -> None:
        wine = shutil.which("wine") or "wine64"
        env = dict(os.environ, **{variable: wine_path(folder)})
        run = subprocess.run([wine, sys.argv[1], "--gtest_filter=" + test_filter], env=env,
                             capture_output=True, text=True, errors="replace", timeout=300)
        output = run.stdout + run.stderr
        self.assertEqual(run.returncode, 0, output[-4000:])
        self.assertIn("[  PASSED  ] 1 test", output, "the test ran, not skipped")
        self.assertNotIn("SKIPPED", output)

    def assert_stored_files_intact(self, folder: Path, stored: dict[str, bytes] = STORED) -> None:
        for name, data in stored.items():
            self.assertEqual((folder / name).read_bytes(), data, name)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), sorted(stored))

    def test_a_read_only_folder_keeps_the_stored_files_and_the_user_is_told(self) -> None:
        with tempfile.TemporaryDirectory(prefix="zelkora-read-only-", dir=sys.argv[2]) as work:
            folder = Path(work) / "Zelkora"
            folder.mkdir()
            for name, data in STORED.items():
                (folder / name).write_bytes(data)
            if not make_read_only(folder):
                self.skipTest("this file system cannot make a folder read-only for root")
            try:
                self.assertRaises(OSError, (folder / "probe").write_bytes, b"")
                self.run_case("ReadOnlyProgramFolder.*", "ZK_READ_ONLY_FOLDER", folder)
                self.run_case("ReadOnlyProgramFolderHistory.*", "ZK_READ_ONLY_FOLDER", folder)
                self.run_case("ReadOnlyProgramFolderPicture.*", "ZK_READ_ONLY_FOLDER", folder)
            finally:
                make_writable(folder)
            self.assert_stored_files_intact(folder)

    def test_a_full_disk_keeps_the_stored_files_and_the_user_is_told(self) -> None:
        if os.geteuid() != 0:
            self.skipTest("mounting a small file system needs root")
        with tempfile.TemporaryDirectory(prefix="zelkora-full-disk-", dir=sys.argv[2]) as work:
            disk = Path(work) / "disk"
            disk.mkdir()
            mount = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m,mode=0755", "zelkora-full-disk",
                                    str(disk)], capture_output=True, text=True)
            if mount.returncode != 0:
                self.skipTest("no tmpfs could be mounted: " + mount.stderr.strip())
            try:
                folder = disk / "Zelkora"
                folder.mkdir()
                for name, data in STORED.items():
                    (folder / name).write_bytes(data)
                # The test writes its filler beside the folder.
                self.run_case("FullProgramDisk.*", "ZK_FULL_DISK_FOLDER", folder)
                self.assert_stored_files_intact(folder)
                self.run_case("FullProgramDiskPicture.*", "ZK_FULL_DISK_FOLDER", folder)
                self.assert_stored_files_intact(folder)
                history = disk / "History"
                history.mkdir()
                for name, data in HISTORY.items():
                    (history / name).write_bytes(data)
                self.run_case("FullProgramDiskHistory.*", "ZK_FULL_DISK_FOLDER", history)
                self.assert_stored_files_intact(history, HISTORY)
            finally:
                if subprocess.run(["umount", str(disk)], capture_output=True).returncode != 0:
                    subprocess.run(["umount", "-l", str(disk)], capture_output=True)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
