"""Runs the Win32 backend's read-only folder test on a folder that nobody can
write to, root included: the folder gets the immutable flag (chattr +i) when
this runs as root, and loses its write bits otherwise. Afterwards the stored
files must still hold exactly what they held.

Usage (ctest runs it): test_read_only_folder.py TEST-EXE WORK-FOLDER

The folder is made inside WORK-FOLDER (the build folder), on the disk the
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


def make_read_only(folder: Path) -> bool:
    if os.geteuid() == 0:
        return subprocess.run(["chattr", "+i", str(folder)], capture_output=True).returncode == 0
    folder.chmod(0o555)
    return True


def make_writable(folder: Path) -> None:
    if os.geteuid() == 0:
        subprocess.run(["chattr", "-i", str(folder)], capture_output=True)
    folder.chmod(0o755)


class ReadOnlyFolder(unittest.TestCase):
    def test_stored_files_survive_and_the_user_is_told(self) -> None:
        exe = Path(sys.argv[1])
        wine = shutil.which("wine") or "wine64"
        with tempfile.TemporaryDirectory(prefix="zelkora-read-only-", dir=sys.argv[2]) as work:
            folder = Path(work) / "Zelkora"
            folder.mkdir()
            for name, data in STORED.items():
                (folder / name).write_bytes(data)
            if not make_read_only(folder):
                self.skipTest("this file system cannot make a folder read-only for root")
            try:
                self.assertRaises(OSError, (folder / "probe").write_bytes, b"")
                env = dict(os.environ, ZK_READ_ONLY_FOLDER="Z:" + str(folder).replace("/", "\\"))
                run = subprocess.run([wine, str(exe), "--gtest_filter=ReadOnlyProgramFolder.*"], env=env,
                                     capture_output=True, text=True, timeout=300)
            finally:
                make_writable(folder)
            output = run.stdout + run.stderr
            self.assertEqual(run.returncode, 0, output[-4000:])
            self.assertIn("[  PASSED  ] 1 test", output, "the test ran, not skipped")
            self.assertNotIn("SKIPPED", output)
            for name, data in STORED.items():
                self.assertEqual((folder / name).read_bytes(), data, name)
            self.assertEqual(sorted(p.name for p in folder.iterdir()), sorted(STORED))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
