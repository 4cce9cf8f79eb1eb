"""The window as the desktop shows it: title, size, place, frame, and the keys that must not
close it."""
import unittest

from harness import case, program, xwindow

CLIENT_SIZE = (672, 451)
OUTER_SIZE = (678, 476)
# The window manager draws its own frame, so the outer size is the program's only as far as
# the frame allows; the client area must be exact.
FRAME_SLACK = 12
CENTRE_SLACK = 6


class WindowTest(case.ReaderTestCase):
    def setUp(self):
        super().setUp()
        self.reader, self.window = self.start_reader()

    def test_title_size_and_place(self):
        self.assertEqual(self.window.title(), program.TITLE)
        client, outer = self.window.client(), self.window.outer()
        self.assertEqual((client.width, client.height), CLIENT_SIZE)
        self.assertLessEqual(abs(outer.width - OUTER_SIZE[0]), FRAME_SLACK, outer)
        self.assertLessEqual(abs(outer.height - OUTER_SIZE[1]), FRAME_SLACK, outer)
        screen_width, screen_height = xwindow.screen_size()
        centre_x, centre_y = outer.centre
        self.assertLessEqual(abs(centre_x - screen_width / 2), CENTRE_SLACK, outer)
        self.assertLessEqual(abs(centre_y - screen_height / 2), CENTRE_SLACK, outer)

    def test_not_resizable_and_close_box_only(self):
        minimum, maximum = xwindow.size_hints(self.window.id)
        self.assertEqual(minimum, CLIENT_SIZE)
        self.assertEqual(maximum, CLIENT_SIZE)
        # What the program asks of the window manager: move and close, a title, a border and
        # a window menu, nothing else.
        functions, decorations = xwindow.motif_hints(self.window.id)
        self.assertEqual(functions, {"move", "close"})
        self.assertEqual(decorations, {"border", "title", "menu"})
        # What this window manager grants of it: it keeps minimising for every window, so
        # that is not asked here.
        actions = xwindow.allowed_actions(self.window.id)
        self.assertIn("_NET_WM_ACTION_CLOSE", actions)
        for absent in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                       "_NET_WM_ACTION_RESIZE"):
            self.assertNotIn(absent, actions)

    def test_a_try_to_resize_changes_nothing(self):
        before = self.window.client()
        xwindow.ask_size(self.window.id, 900, 700)
        self.assertEqual(self.window.client(), before)

    def test_escape_with_a_modifier_does_not_close(self):
        # The window manager takes Alt+Esc for itself (it lowers the window); either way the
        # window must stay.
        for keys in ("shift+Escape", "ctrl+Escape", "alt+Escape"):
            with self.subTest(keys=keys):
                self.window.key(keys)
                # Input after the key is handled only when the program went on past it.
                self.assert_answering(self.reader, self.window)
        status = self.close_with_escape(self.reader, self.window)
        self.assert_ended_cleanly(self.reader, status)

if __name__ == "__main__":
    unittest.main()
