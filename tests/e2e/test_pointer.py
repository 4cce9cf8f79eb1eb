"""The pointer as a user moves it: a press right after a jump lands where the pointer is, and
hover follows the pointer wherever it goes inside the window and out of it."""
import unittest

from harness import case, labels, site, tab_strip, xwindow
from test_pages import shows

HOVER_CAPTION = (0xFF, 0x00, 0x00)  # the tab container's hover caption colour, 0x000000FF


class PointerTest(case.ReaderTestCase):
    def setUp(self):
        super().setUp()
        self.reader, self.window = self.start_reader()
        image = self.wait_screen(self.window, lambda i: shows(i, site.BOCAI) and i,
                                 "the page of 菠菜 in the page area")
        self.heads = tab_strip.heads(image, image.pixel(image.width - 4, image.height - 4))
        if len(self.heads) != len(site.TOPICS):
            raise AssertionError(f"{len(self.heads)} tab heads seen, not {len(site.TOPICS)} "
                                 f"(screenshot {self.keep(image, 'strip')})")

    def hovered_heads(self, image):
        """The heads whose caption shows the hover colour."""
        return [topic.caption for topic, (_, y, left, right) in zip(site.TOPICS, self.heads)
                if image.count_near((left, y - 8, right - left, 16), HOVER_CAPTION, 60) >= 10]

    def hover(self, label):
        xwindow.move_pointer(*labels.OUTSIDE)
        self.window.move_pointer(*label.centre)
        self.wait_screen(self.window,
                         lambda image: image.count_near(label.rect, labels.HOVER, 24) >= 8,
                         f"{label.name} hovered")

    def test_a_press_right_after_a_jump_from_each_label_picks_the_head(self):
        for label, topic in zip(labels.ALL, (site.YANGJI, site.TOPICS[3], site.TOPICS[7],
                                             site.TOPICS[12], site.TOPICS[16])):
            with self.subTest(label=label.name, picked=topic.caption):
                self.hover(label)
                x, y, _, _ = self.heads[topic.page]
                self.window.jump_and_click(x, y)
                self.wait_screen(self.window, lambda image: shows(image, topic),
                                 f"the page of {topic.caption} after a jump from {label.name}")
        self.assertEqual(self.desktop.settled_opened(), [], "a label opened its target")

    def test_no_head_is_drawn_hovered_once_the_pointer_is_in_the_page_area(self):
        for topic in (site.YANGJI, site.TOPICS[11], site.TOPICS[5]):
            with self.subTest(hovered=topic.caption):
                x, y, _, _ = self.heads[topic.page]
                self.window.move_pointer(x, y)
                self.wait_screen(self.window,
                                 lambda image: self.hovered_heads(image) == [topic.caption],
                                 f"the head of {topic.caption} alone hovered")
                self.window.move_pointer(*case.PAGE_POINTS[1])
                self.wait_screen(self.window, lambda image: self.hovered_heads(image) == [],
                                 "no head hovered with the pointer in the page area")

    def test_no_head_is_drawn_hovered_once_the_pointer_has_left_the_window(self):
        x, y, _, _ = self.heads[site.YANGJI.page]
        self.window.move_pointer(x, y)
        self.wait_screen(self.window, lambda image: self.hovered_heads(image) == [site.YANGJI.caption],
                         "the head of 养鸡技术 hovered")
        xwindow.move_pointer(*labels.OUTSIDE)
        self.wait_screen(self.window, lambda image: self.hovered_heads(image) == [],
                         "no head hovered with the pointer outside the window")


if __name__ == "__main__":
    unittest.main()
