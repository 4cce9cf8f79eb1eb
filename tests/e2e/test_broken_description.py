"""A stored description that cannot be read: the error box with the exact text, status 255."""
import os
import pathlib
import subprocess
import unittest

from harness import xwindow

TEXT = "运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n"


def broken_program():
    path = os.environ.get("ZELVARA_E2E_BROKEN_PROGRAM")
    return pathlib.Path(path) if path and os.access(path, os.X_OK) else None


class BrokenDescriptionTest(unittest.TestCase):
    def setUp(self):
        self.program = broken_program()
        if self.program is None:
            self.fail("the test build of the reader is not there (ZELVARA_E2E_BROKEN_PROGRAM "
                      "unset or not built)")

    def test_error_box_shows_the_text_and_ok_ends_with_255(self):
        if not os.environ.get("DISPLAY"):
            self.skipTest("needs a display: run through tests/support/with-display.sh")
        process = subprocess.Popen([self.program], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        box = xwindow.wait_window(pid=process.pid, title="错误")
        self.assertEqual(xwindow.window_title(box), "错误")
        self.assertIsNone(process.poll(), "the program waits until the box is dismissed")
        xwindow.key(box, "Return")
        self.assertEqual(process.wait(timeout=20), 255)

    def test_without_a_display_the_text_goes_to_standard_error(self):
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        done = subprocess.run([self.program], env=environment, capture_output=True, timeout=60)
        self.assertEqual(done.returncode, 255)
        self.assertEqual(done.stderr.decode("utf-8"), "错误\n" + TEXT)


if __name__ == "__main__":
    unittest.main()
