"""Two builds of zelkora.exe from the same sources give the same bytes, even
from another folder: the sources are copied elsewhere and built again with
the windows preset, and the result must equal the exe under test.

Configuration from the environment (ctest sets it): ZK_EXE and ZK_SOURCE_DIR.
"""

from __future__ import annotations

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

# Everything a build of the exe reads; build/ and the repository's metadata
# are no part of it.
SKIPPED = {"build", "dist", ".git", ".cache"}


class ReproducibleBuild(unittest.TestCase):
    def test_another_checkout_builds_the_same_bytes(self) -> None:
        exe = Path(os.environ["ZK_EXE"])
        source = Path(os.environ["ZK_SOURCE_DIR"])
        with tempfile.TemporaryDirectory(prefix="zelkora-rebuild-") as work:
            copy = Path(work) / "another checkout"
            shutil.copytree(source, copy, ignore=lambda folder, names: [n for n in names if
                                                                        Path(folder) == source and n in SKIPPED])
            jobs = os.environ.get("ZK_REBUILD_JOBS", "4")
            for command in (["cmake", "--preset", "windows", "-DZK_BUILD_TESTS=OFF"],
                            ["cmake", "--build", "--preset", "windows-app", "-j", jobs]):
                run = subprocess.run(command, cwd=copy, capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, f"{' '.join(command)}:\n{run.stdout[-3000:]}{run.stderr[-3000:]}")
            rebuilt = (copy / "build" / "windows" / "src" / "zelkora.exe").read_bytes()
        original = exe.read_bytes()
        if rebuilt != original:
            first = next((i for i, (a, b) in enumerate(zip(original, rebuilt)) if a != b),
                         min(len(original), len(rebuilt)))
            self.fail(f"the rebuilt exe differs from offset {first:#x} on "
                      f"({len(original)} and {len(rebuilt)} bytes)")


if __name__ == "__main__":
    unittest.main(verbosity=2)
