"""The web process that every page shares ends under the reader: the pages come back by
themselves, a page that keeps ending it stops in a page of our own, and the reader goes on."""
import os
import signal
import time
import unittest

from harness import case, labels, program, screenshot, site, tab_strip, waiting, xwindow
from test_pages import shows

NEW_PROCESS_TIME = 5
KILLS_APART = 3
WHITE = (255, 255, 255)


def web_processes(reader):
    return {pid for pid, name in program.descendants(reader.pid) if name == "WebKitWebProces"}


def kill_web_processes(reader):
    killed = web_processes(reader)
    for pid in killed:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    return killed


# Client points on the blank part of the stopped page, and the area of its text above them.
STOPPED_BLANK_POINTS = ((60, 250), (300, 250), (300, 350))
STOPPED_TEXT_AREA = (0, 45, 540, 100)


def shows_stopped_page(image):
    """Our page of black text on white, not the page's colour and not a blank box."""
    return (all(screenshot.near(image.pixel(x, y), WHITE) for x, y in STOPPED_BLANK_POINTS)
            and image.count_near(STOPPED_TEXT_AREA, (0, 0, 0), 60) >= 50)


class WebProcessCase(case.ReaderTestCase):
    def setUp(self):
        super().setUp()
        self.reader = None
        self.server.end_web_process = lambda: self.reader and kill_web_processes(self.reader)
        xwindow.move_pointer(0, 0)
        # Known before its window shows: the pages' requests start before it.
        self.reader = program.Reader(self.program, self.desktop)
        self.addCleanup(self.reader.stop)
        self.window = self.reader.wait_window()
        self.wait_screen(self.window, lambda image: shows(image, site.BOCAI),
                         "the page of 菠菜 in the page area")
        image = self.window.capture()
        self.heads = tab_strip.heads(image, image.pixel(image.width - 4, image.height - 4))
        self.assertEqual(len(self.heads), len(site.TOPICS), self.heads)

    def pick(self, topic, shown=None):
        x, y, _, _ = self.heads[topic.page]
        self.window.click(x, y)
        xwindow.move_pointer(*labels.OUTSIDE)
        self.wait_screen(self.window, shown or (lambda image: shows(image, topic)),
                         f"the page of {topic.caption} after a click on its head")

    def assert_escape_closes_cleanly(self):
        status = self.close_with_escape(self.reader, self.window)
        self.assert_ended_cleanly(self.reader, status)


class KilledWebProcessTest(WebProcessCase):
    def test_pages_come_back_after_each_kill(self):
        self.wait_topics_loaded()
        shown = site.BOCAI
        for picked in ([site.YANGJI, site.TOPICS[10], site.BAICAI],
                       [site.TOPICS[3], site.BOCAI]):
            killed_at = time.monotonic()
            old = kill_web_processes(self.reader)
            self.assertTrue(old, "no web process to kill")
            waiting.wait_until(lambda: web_processes(self.reader) - old, NEW_PROCESS_TIME,
                               "a new web process")
            self.wait_screen(self.window, lambda image: shows(image, shown),
                             f"the shown page of {shown.caption} back")
            for topic in picked:
                self.pick(topic)
            shown = picked[-1]
            time.sleep(max(0, killed_at + KILLS_APART - time.monotonic()))
        self.assert_answering(self.reader, self.window)
        self.assert_escape_closes_cleanly()


class ProcessEndingPageTest(WebProcessCase):
    faults = {site.YANGJI.path: "ends-web-process"}

    def requests_of_the_page(self):
        return self.server.topic_requests().count(site.YANGJI.path)

    def test_the_page_stops_and_the_other_pages_work(self):
        # Its first load and a few tries, each after a longer wait; then none.
        waiting.wait_until(lambda: self.requests_of_the_page() >= 4, 30,
                           lambda: f"four loads of the page; {self.requests_of_the_page()}")
        time.sleep(5)
        settled = self.requests_of_the_page()
        self.assertLessEqual(settled, 5, "the page was loaded again and again")
        time.sleep(3)
        self.assertEqual(self.requests_of_the_page(), settled, "the page is still being loaded")

        self.pick(site.BAICAI)
        # Picked again, the page is tried once more and stops again.
        self.pick(site.YANGJI, shows_stopped_page)
        waiting.wait_until(lambda: self.requests_of_the_page() == settled + 1, 10,
                           "one more try of the page")
        time.sleep(3)
        self.assertEqual(self.requests_of_the_page(), settled + 1)
        self.wait_screen(self.window, shows_stopped_page, "the stopped page again", timeout=2)
        self.pick(site.TOPICS[5])
        self.pick(site.BOCAI)
        self.assert_answering(self.reader, self.window)
        self.assert_escape_closes_cleanly()


if __name__ == "__main__":
    unittest.main()
