"""A page that starts downloads, by a link with a download name and by going to a file the
engine does not show: nothing is written to the user's folders, and the reader goes on."""
import os
import pathlib
import time
import unittest

from harness import case, desktop, server, site

DOWNLOAD_NAMES = {pathlib.PurePath(path).name for path in server.DOWNLOADS}
# How long a download takes to land once asked for; seen well under a second.
LANDING_TIME = 3


class DesktopWithHome(desktop.Desktop):
    """A desktop with a home folder of its own and its download folder inside it."""

    def __init__(self):
        super().__init__()
        self.home = self.root / "home"
        (self.home / "Downloads").mkdir(parents=True)
        (self.dirs["config"] / "user-dirs.dirs").write_text(
            'XDG_DOWNLOAD_DIR="$HOME/Downloads"\n')

    def environment(self, base=None):
        env = super().environment(base)
        env["HOME"] = str(self.home)
        return env


def files_under(root):
    return {pathlib.Path(folder) / name
            for folder, _, names in os.walk(root) for name in names}


def holds_download(path):
    try:
        with open(path, "rb") as file:
            return server.DOWNLOAD_MARK in file.read()
    except OSError:
        return False


class DownloadTest(case.ReaderTestCase):
    faults = {site.BOCAI.path: "downloads"}

    def setUp(self):
        super().setUp()
        self.desktop = DesktopWithHome()
        self.addCleanup(self.desktop.close)

    def test_no_download_is_written_and_the_reader_goes_on(self):
        before = files_under(self.desktop.root)
        reader, window = self.start_reader()
        self.wait_page(window, server.FAULT_COLOUR)
        self.server.wait_for(lambda _: "/beacon/download-page" in self.server.paths_on("web"),
                             15, "the download page's script")
        self.server.wait_for(lambda _: "/download/payload.bin" in self.server.paths_on("web"),
                             15, "the navigation to a file the engine does not show")
        # The link covers the page: the user's own click on it is refused too.
        window.click(*case.PAGE_POINTS[1])
        time.sleep(LANDING_TIME)

        self.assert_answering(reader, window)
        # The navigation ended as a cancelled one: the page stays as it was.
        self.assertEqual(case.page_colour_at(window.capture()), server.FAULT_COLOUR)
        status = self.close_with_escape(reader, window)
        self.assert_ended_cleanly(reader, status)
        # The home page opens after the end; its record must land before the desktop goes.
        self.desktop.wait_opened(1)

        new = files_under(self.desktop.root) - before
        self.assertEqual(sorted(p for p in new if self.desktop.home in p.parents), [],
                         "new files in the home folder")
        self.assertEqual(sorted(p for p in new if p.name in DOWNLOAD_NAMES
                                or ".wkdownload" in p.name or holds_download(p)), [],
                         "downloaded files")


if __name__ == "__main__":
    unittest.main()
