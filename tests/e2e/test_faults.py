"""Pages and servers that misbehave: whatever the page does, the window keeps answering, Esc
still closes it with status 0 and no WebKit process outlives the program."""
import unittest

from harness import case, hosts, labels, server, site, tab_strip, waiting, xwindow


class FaultCase(case.ReaderTestCase):
    """Starts the program on the faulty site; each subclass names its fault."""

    def setUp(self):
        super().setUp()
        self.reader, self.window = self.start_reader()

    def assert_answering(self):
        super().assert_answering(self.reader, self.window)

    def assert_escape_closes_cleanly(self):
        status = self.close_with_escape(self.reader, self.window)
        self.assert_ended_cleanly(self.reader, status)
        self.desktop.wait_opened(1)
        self.assertEqual(self.desktop.settled_opened(), [[hosts.HOME_PAGE]])

    def pick_yangji(self, page_shown=True):
        """Picks the first tab by its head; the strip is the program's own drawing, so the
        head turns current whatever the pages do, and the page shows unless its web process
        is held up."""
        image = self.window.capture()
        background = image.pixel(image.width - 4, image.height - 4)
        x, y, left, right = tab_strip.heads(image, background)[site.YANGJI.page]
        self.window.click(x, y)
        xwindow.move_pointer(*labels.OUTSIDE)
        self.wait_screen(self.window,
                         lambda i: i.count_near((left, y - 8, right - left, 16), labels.BLUE, 60)
                         >= 10, "the head of 养鸡技术 drawn as the current one")
        if page_shown:
            self.wait_page(self.window, site.page_colour(site.YANGJI.path))


class ServerDownTest(FaultCase):
    serve_roles = ("site", "forum", "group", "partner")

    def test_answers_and_closes(self):
        self.assert_answering()
        self.assert_escape_closes_cleanly()


class NeverFinishingPageTest(FaultCase):
    faults = {site.BOCAI.path: "never"}

    def test_answers_and_closes(self):
        self.server.wait_for(lambda _: site.BOCAI.path in self.server.topic_requests(), 30,
                             "the request for the page that never finishes")
        self.assert_answering()
        self.pick_yangji()
        self.assert_escape_closes_cleanly()


class HugePageTest(FaultCase):
    faults = {site.BOCAI.path: "huge"}

    def test_answers_and_closes(self):
        self.wait_page(self.window, server.FAULT_COLOUR, timeout=30)
        self.assert_answering()
        self.pick_yangji()
        self.assert_escape_closes_cleanly()


class AlertLoopTest(FaultCase):
    """The boxes are not silent, so the page's own dialog may show over it; the window
    around it must still answer."""
    faults = {site.BOCAI.path: "alerts"}

    def test_answers_and_closes(self):
        self.server.wait_for(lambda _: site.BOCAI.path in self.server.topic_requests(), 30,
                             "the request for the page of alerts")
        self.assert_answering()
        # A page waiting on its dialog holds up its web process, which other boxes may share,
        # so they may not be drawn meanwhile; the window around them still answers.
        self.pick_yangji(page_shown=False)
        self.assert_escape_closes_cleanly()


class WindowOpenLoopTest(FaultCase):
    faults = {site.BOCAI.path: "popups"}

    def test_answers_and_closes(self):
        self.wait_page(self.window, server.FAULT_COLOUR)
        self.assert_answering()
        self.assert_escape_closes_cleanly()


class FileNavigationTest(FaultCase):
    faults = {site.BOCAI.path: "file-link"}

    def test_file_address_is_not_shown_and_the_window_answers(self):
        self.wait_page(self.window, server.FAULT_COLOUR)
        self.server.wait_for(lambda _: "/beacon/file-attempt" in self.server.paths_on("web"),
                             15, "the page's try to go to a file: address")
        self.window.click(*case.PAGE_POINTS[1])
        self.assert_answering()
        # A local file would show as text on white; the page must stay as it was.
        with self.assertRaises(AssertionError):
            waiting.wait_until(
                lambda: case.page_colour_at(self.window.capture()) != server.FAULT_COLOUR,
                2, "the page to change")
        self.assert_escape_closes_cleanly()


if __name__ == "__main__":
    unittest.main()
