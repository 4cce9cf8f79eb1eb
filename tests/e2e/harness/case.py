"""The common frame of a test of the real program: a fresh desktop, the local site, and the
program started on them."""
import os
import pathlib
import tempfile
import unittest
import urllib.parse

from . import desktop, labels, program, screenshot, server, site, waiting, xwindow

# Client points inside every box's page area, away from the page's name in its corner; the
# first also lies inside the small box under 超文本浏览框16 on page 14.
PAGE_POINTS = ((60, 100), (300, 250))


def page_colour_at(image):
    """The colour shown at the page points when they agree, else None."""
    colours = {image.pixel(x, y) for x, y in PAGE_POINTS}
    return colours.pop() if len(colours) == 1 else None


class ReaderTestCase(unittest.TestCase):
    serve_roles = ("web", "site", "forum", "group", "partner")
    faults = {}

    def setUp(self):
        if not os.environ.get("DISPLAY"):
            self.skipTest("needs a display: run through tests/support/with-display.sh")
        self.program = program.program_path()
        if self.program is None:
            self.fail("the test build of the reader is not there "
                      "(ZELVARA_E2E_PROGRAM unset or not built)")
        self.desktop = desktop.Desktop()
        self.addCleanup(self.desktop.close)
        self.server = server.SiteServer(self.serve_roles, self.faults)
        self.server.__enter__()
        self.addCleanup(self.server.stop)

    def start_reader(self):
        """Starts the program and returns it with its window once the window is shown."""
        # A pointer left over the window by an earlier test would hover what lies under it.
        xwindow.move_pointer(0, 0)
        reader = program.Reader(self.program, self.desktop)
        self.addCleanup(reader.stop)
        try:
            window = reader.wait_window()
        except AssertionError as error:
            raise AssertionError(f"{error}; the program wrote: {reader.output()}") from None
        return reader, window

    def keep(self, image, name):
        """Keeps a screenshot where the build can show it, and says where."""
        folder = pathlib.Path(os.environ.get("ZELVARA_E2E_ARTIFACTS") or
                              pathlib.Path(tempfile.gettempdir()) / "zelvara-e2e-artifacts")
        folder.mkdir(parents=True, exist_ok=True)
        path = folder / f"{self.id()}.{name}.ppm"
        image.save_ppm(path)
        return path

    def wait_screen(self, window, condition, what, timeout=15):
        """Waits until a screenshot of the client area satisfies condition; keeps the last
        one when it never does."""
        last = []

        def check():
            last[:] = [window.capture()]
            return condition(last[0])
        try:
            return waiting.wait_until(check, timeout, what, interval=0.1)
        except AssertionError as error:
            raise AssertionError(f"{error} (screenshot {self.keep(last[0], 'last')})") from None

    def wait_page(self, window, colour, timeout=15, what=None):
        return self.wait_screen(
            window, lambda image: screenshot.near(page_colour_at(image) or (-99,) * 3, colour),
            what or f"the page area to show {colour}", timeout)

    def wait_topics_loaded(self, timeout=30):
        self.server.wait_for(lambda _: site.ONLINE_PATHS <= set(self.server.topic_requests()),
                             timeout, "the eighteen online topic requests")

    def typed(self):
        """(topic path, key) of every key press the pages reported, in order."""
        found = []
        for path in self.server.paths_on("web"):
            if path.startswith("/typed/"):
                page, _, query = path[len("/typed"):].partition("?key=")
                found.append((page, urllib.parse.unquote(query)))
        return found

    def wait_typed(self, page, key, timeout=10):
        """Waits until the page reports the key: the program has handled every input before."""
        self.server.wait_for(lambda _: (page, key) in self.typed(), timeout,
                             f"the key {key} typed into {page}")

    def assert_answering(self, reader, window):
        """The program still handles input: a link takes its hover colour under the pointer
        and gives it back when the pointer leaves, all of it the program's own drawing."""
        link = labels.LINK2
        xwindow.move_pointer(*labels.OUTSIDE)
        for step, (shown, gone) in enumerate(((labels.HOVER, labels.BLUE),
                                              (labels.BLUE, labels.HOVER))):
            if step == 0:
                window.move_pointer(*link.centre)
            else:
                xwindow.move_pointer(*labels.OUTSIDE)
            self.wait_screen(
                window, lambda image: image.count_near(link.rect, shown, 24) >= 8
                and image.count_near(link.rect, gone, 24) == 0, f"{link.name} in {shown}")
        self.assert_window_alive(reader, window)

    def close_with_escape(self, reader, window):
        window.key("Escape")
        return reader.wait_exit()

    def assert_ended_cleanly(self, reader, status):
        self.assertEqual(status, 0, f"exit status; the program wrote: {reader.output()}")
        self.assertEqual(reader.webkit_left(), [], "WebKit processes left after the end")

    def assert_window_alive(self, reader, window):
        self.assertTrue(reader.running(), "the program has ended")
        self.assertTrue(window.exists(), "the window is gone")

