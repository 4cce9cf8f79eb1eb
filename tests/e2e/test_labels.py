"""The five links below the tabs: what each press opens, where the overlapping links take the
press, and the colours a user sees."""
import shutil
import subprocess
import unittest

from harness import case, labels, waiting, xwindow

PRESSES = [
    ((470, 430), None),  # between 超级链接框4 and 超级链接框5, below 超级链接框1: the window
    ((100, 396), labels.LINK1),  # 超级链接框1 lies over the tab container's bottom rows
    ((20, 420), labels.LINK3),  # 超级链接框3 lies over 超级链接框1
    ((150, 420), labels.LINK1),  # the gap between 超级链接框3 and 超级链接框2
    (labels.LINK2.centre, labels.LINK2),
    (labels.LINK4.centre, labels.LINK4),
    (labels.LINK5.centre, labels.LINK5),
]


class LabelsTest(case.ReaderTestCase):
    def setUp(self):
        super().setUp()
        self.reader, self.window = self.start_reader()
        self.wait_labels(lambda image: self.colours_of(image)[labels.LINK1.name] == labels.RED,
                         "the links drawn")

    def colours_of(self, image):
        """The link colour each label shows, or None where it shows none or several."""
        shown = {}
        for label in labels.ALL:
            found = [c for c in (labels.RED, labels.BLUE, labels.HOVER, labels.VISITED)
                     if image.count_near(label.rect, c, 24) >= 8]
            shown[label.name] = found[0] if len(found) == 1 else None
        return shown

    def wait_labels(self, condition, what):
        return self.wait_screen(self.window, condition, what)

    def leave(self):
        """Moves the pointer away and waits until no link shows the hover colour, which the
        program paints only after it has let the pointer go."""
        xwindow.move_pointer(*labels.OUTSIDE)
        self.wait_labels(lambda image: labels.HOVER not in self.colours_of(image).values(),
                         "every link to leave its hover colour")

    def test_each_press_opens_what_lies_on_top_there(self):
        expected = []
        for point, label in PRESSES:
            with self.subTest(point=point, label=label and label.name):
                self.leave()
                self.window.click(*point)
                if label:
                    expected.append(label.target)
                    self.assertEqual(self.desktop.wait_opened(len(expected)), expected)
        self.assertEqual(self.desktop.settled_opened(), expected)

    def test_press_in_the_overlap_goes_to_the_link_the_pointer_came_from(self):
        # 超级链接框1 holds the pointer from where it entered, so the press in the band it
        # shares with 超级链接框3 is still its own.
        self.leave()
        self.window.move_pointer(20, 400)
        self.wait_labels(lambda image: self.colours_of(image)[labels.LINK1.name] == labels.HOVER,
                         f"{labels.LINK1.name} hovered")
        self.window.click(20, 420)
        self.assertEqual(self.desktop.wait_opened(1), [labels.LINK1.target])

    def test_first_move_onto_a_link_from_inside_the_window_hovers_it(self):
        self.leave()
        self.window.move_pointer(*case.PAGE_POINTS[1])
        self.window.move_pointer(*labels.LINK2.centre)
        self.wait_labels(lambda image: self.colours_of(image)[labels.LINK2.name] == labels.HOVER,
                         f"{labels.LINK2.name} hovered after one move from the page")

    def test_colours_in_each_state(self):
        self.leave()
        shown = self.colours_of(self.window.capture())
        self.assertEqual(shown[labels.LINK1.name], labels.RED)
        for label in labels.ALL[1:]:
            self.assertEqual(shown[label.name], labels.BLUE, label.name)

        for label in (labels.LINK1, labels.LINK2):
            with self.subTest(hovered=label.name):
                self.window.move_pointer(*label.centre)
                self.wait_labels(lambda image: self.colours_of(image)[label.name] == labels.HOVER,
                                 f"{label.name} in its hover colour")
                self.leave()

        self.window.click(*labels.LINK2.centre)
        self.desktop.wait_opened(1)
        self.wait_labels(lambda image: self.colours_of(image)[labels.LINK2.name] == labels.HOVER,
                         "the opened link still hovered")
        self.leave()
        shown = self.colours_of(self.window.capture())
        self.assertEqual(shown[labels.LINK2.name], labels.VISITED)
        self.assertEqual(shown[labels.LINK4.name], labels.BLUE)

    @unittest.skipUnless(shutil.which("xmessage"), "needs xmessage as another client")
    def test_no_pointer_grab_is_left(self):
        other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "-buttons", "done:7", "other"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: other.poll() is None and (other.kill(), other.wait()))
        other_window = xwindow.Window(xwindow.wait_window(class_name="Xmessage", timeout=10))
        button = self.dark_point_low_in(other_window)

        self.window.move_pointer(*labels.LINK2.centre)
        self.wait_labels(lambda image: self.colours_of(image)[labels.LINK2.name] == labels.HOVER,
                         "the link hovered")
        # Straight from the link to the other client: the link must have let the pointer go.
        other_window.click(*button)
        self.assertEqual(other.wait(10), 7)
        self.assert_window_alive(self.reader, self.window)

    @staticmethod
    def dark_point_low_in(window):
        """A point on the text of xmessage's button, in its lower half."""
        image = waiting.wait_until(window.capture, 5, "a screenshot of the other client")
        dark = [(x, y) for x, y, p in image.pixels_in(0, image.height // 2, image.width,
                                                       image.height // 2) if sum(p) < 200]
        if not dark:
            raise AssertionError("the other client's button is not on screen")
        lowest = max(y for _, y in dark)
        return min(x for x, y in dark if y == lowest), lowest


if __name__ == "__main__":
    unittest.main()
