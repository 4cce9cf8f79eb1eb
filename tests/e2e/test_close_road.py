"""Closing the window, by each road a user has: the site's home page opens exactly once, the
program ends with status 0, and nothing of it stays behind."""
import unittest

from harness import case, hosts, site, xwindow


class CloseRoadTest(case.ReaderTestCase):
    def setUp(self):
        super().setUp()
        self.reader, self.window = self.start_reader()
        self.wait_page(self.window, site.page_colour(site.BOCAI.path))

    def assert_closed_with_home_page(self):
        status = self.reader.wait_exit()
        self.assert_ended_cleanly(self.reader, status)
        self.desktop.wait_opened(1)
        self.assertEqual(self.desktop.settled_opened(), [[hosts.HOME_PAGE]])

    def test_escape(self):
        self.window.key("Escape")
        self.assert_closed_with_home_page()

    def test_alt_f4(self):
        self.window.key("alt+F4")
        self.assert_closed_with_home_page()

    def test_close_box(self):
        xwindow.click_at(*self.window.close_box())
        self.assert_closed_with_home_page()


if __name__ == "__main__":
    unittest.main()
