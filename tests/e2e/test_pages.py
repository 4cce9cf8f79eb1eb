"""The nineteen topic pages: loading from the start, the page shown at start, and picking
every tab from every page."""
import unittest

from harness import case, screenshot, site, tab_strip, waiting

TOPIC_COLOURS = [site.page_colour(t.path) for t in site.TOPICS if t.online]


def shows_offline_page(image):
    """The offline box shows something of its own: none of the sample points has a topic's
    colour."""
    return not any(screenshot.near(image.pixel(x, y), c, 24)
                   for x, y in case.PAGE_POINTS for c in TOPIC_COLOURS)


def shows(image, topic):
    if not topic.online:
        return shows_offline_page(image)
    colour = case.page_colour_at(image)
    return colour is not None and screenshot.near(colour, site.page_colour(topic.path))


def every_pair_once(count, start):
    """A walk over all pages that goes from each page to each other page exactly once: an
    Euler circuit of the complete directed graph, found by Hierholzer's method."""
    unused = {page: [p for p in range(count) if p != page] for page in range(count)}
    stack, walk = [start], []
    while stack:
        page = stack[-1]
        if unused[page]:
            stack.append(unused[page].pop())
        else:
            walk.append(stack.pop())
    return walk[::-1]


class PagesTest(case.ReaderTestCase):
    def setUp(self):
        super().setUp()
        self.reader, self.window = self.start_reader()
        self.start_image = self.wait_screen(
            self.window, lambda image: shows(image, site.BOCAI) and image,
            "the page of 菠菜 in the page area")
        self.background = self.start_image.pixel(self.start_image.width - 4,
                                                 self.start_image.height - 4)
        self.heads = tab_strip.heads(self.start_image, self.background)
        if len(self.heads) != len(site.TOPICS):
            raise AssertionError(f"{len(self.heads)} tab heads seen, not {len(site.TOPICS)}: "
                                 f"{self.heads} (screenshot {self.keep(self.start_image, 'strip')})")

    def pick(self, topic):
        x, y, _, _ = self.heads[topic.page]
        self.window.click(x, y)
        self.wait_screen(self.window, lambda image: shows(image, topic),
                         f"the page of {topic.caption} after a click on its head")

    def test_online_pages_load_at_start_and_the_offline_box_asks_for_nothing(self):
        self.wait_topics_loaded()
        self.assertEqual(sorted(set(self.server.topic_requests())), sorted(site.ONLINE_PATHS))
        self.pick(site.TOPICS[10])
        self.pick(site.YANGJI)
        self.assertNotIn(site.OFFLINE_PATH, self.server.paths_on("web"))

    def test_start_shows_two_rows_of_captions_with_the_last_current(self):
        rows = [head[1] for head in self.heads]
        self.assertEqual(len(set(rows)), 2, self.heads)
        self.assertEqual(rows, sorted(rows), "tabs are not in order row by row")
        image = self.start_image
        for topic, (_, y, left, right) in zip(site.TOPICS, self.heads):
            caption = (left, y - 8, right - left, 16)
            blue = image.count_near(caption, (0, 0, 255), 60)
            black = image.count_near(caption, (0, 0, 0), 60)
            with self.subTest(caption=topic.caption):
                if topic is site.BOCAI:
                    self.assertTrue(blue >= 10 and black == 0, (blue, black))
                else:
                    self.assertTrue(black >= 10 and blue == 0, (blue, black))

    def test_picked_page_shows_at_once_and_takes_the_keys(self):
        self.wait_topics_loaded()
        self.pick(site.YANGJI)
        self.window.key("k")
        self.wait_typed(site.YANGJI.path, "k")
        self.assertNotIn((site.BOCAI.path, "k"), self.typed())

    def test_every_key_typed_reaches_the_page(self):
        self.pick(site.YANGJI)
        self.window.key(*"abcde")

        def heard():
            return [key for page, key in self.typed() if page == site.YANGJI.path]
        waiting.wait_until(lambda: len(heard()) >= 5, 10,
                           lambda: f"the page to hear five keys; it heard {heard()}")
        self.assertEqual(heard(), list("abcde"))

    def test_every_head_can_be_picked_from_every_page(self):
        self.wait_topics_loaded()
        walk = every_pair_once(len(site.TOPICS), site.BOCAI.page)
        self.assertEqual(len(walk) - 1, len(site.TOPICS) * (len(site.TOPICS) - 1))
        for before, page in zip(walk, walk[1:]):
            with self.subTest(start=site.TOPICS[before].caption, picked=site.TOPICS[page].caption):
                self.pick(site.TOPICS[page])


if __name__ == "__main__":
    unittest.main()
