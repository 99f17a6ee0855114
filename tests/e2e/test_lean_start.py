"""A start into the tray loads none of the DLLs that only some features need:
the controls' library comes when the main window first shows, the save
dialog's and the HTTP client's when they are first used (the Win32 backend's
tests show those), so the program at rest in the tray holds none of them."""

from pathlib import Path

import harness
from zelkora_ui import SETTINGS_GUIDE_DONE, Zelkora

CONTROLS = "comctl32.dll"
OF_SINGLE_FEATURES = {CONTROLS, "comdlg32.dll", "winhttp.dll"}


def loaded_dlls(program: harness.Program) -> set[str]:
    """The DLLs Wine has mapped into the program's process, by file name in lower case."""
    names = set()
    for line in Path(f"/proc/{program.pid}/maps").read_text().splitlines():
        fields = line.split(maxsplit=5)
        if len(fields) == 6 and fields[5].lower().endswith(".dll"):
            names.add(Path(fields[5]).name.lower())
    return names


class LeanStart(harness.ZelkoraTestCase):
    def test_the_tray_holds_none_of_them_and_the_main_window_brings_its_controls_library(self):
        program = self.start_zelkora({"AppData.dat": SETTINGS_GUIDE_DONE})
        app = Zelkora(program)
        app.wait_in_tray()
        at_rest = loaded_dlls(program)
        self.assertIn("user32.dll", at_rest, "the process's mappings were not read")
        self.assertEqual(at_rest & OF_SINGLE_FEATURES, set())

        app.restore_main_window()
        self.assertEqual(loaded_dlls(program) & OF_SINGLE_FEATURES, {CONTROLS})


if __name__ == "__main__":
    harness.main()
