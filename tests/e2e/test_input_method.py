"""Keys an input method composes with are the method's: with a composition open in a page's
text field, Esc cancels the composition and Tab stays with it; neither closes the window nor
moves the focus. Once nothing is composed, Esc closes as always. GTK's own input method
composes with Ctrl+Shift+U, then the hex digits of a character; ibus with its pinyin engine
composes what is typed."""
import os
import shutil
import subprocess
import unittest
import urllib.parse
from unittest import mock

from harness import case, hosts, server, site, waiting

FIELD_POINT = (300, 250)


class FieldTestCase(case.ReaderTestCase):
    faults = {site.BOCAI.path: "text-field"}
    input_method = {}

    def setUp(self):
        environment = mock.patch.dict(os.environ, self.input_method)
        environment.start()
        self.addCleanup(environment.stop)
        super().setUp()
        self.start_input_method()
        self.reader, self.window = self.start_reader()
        self.wait_page(self.window, server.FAULT_COLOUR)
        self.window.click(*FIELD_POINT)
        self.wait_field("focus", "")

    def start_input_method(self):
        pass

    def field_reports(self):
        """(event, field value) of every report of the field, in order."""
        found = []
        for path in self.server.paths_on("web"):
            if path.startswith("/field/"):
                event, _, query = path[len("/field/"):].partition("?value=")
                found.append((event, urllib.parse.unquote(query)))
        return found

    def wait_field(self, event, value):
        self.server.wait_for(lambda _: (event, value) in self.field_reports(), 10,
                             f"the field's {event} with {value!r}")

    def assert_closes_on_escape(self):
        self.window.key("Escape")
        status = self.reader.wait_exit()
        self.assert_ended_cleanly(self.reader, status)
        self.desktop.wait_opened(1)
        self.assertEqual(self.desktop.settled_opened(), [[hosts.HOME_PAGE]])


class GtkInputMethodTest(FieldTestCase):
    input_method = {"GTK_IM_MODULE": "gtk-im-context-simple"}

    def compose(self):
        self.window.key("ctrl+shift+u", "4", "e", "2", "d")
        self.wait_field("input", "u4e2d")

    def test_escape_cancels_the_composition_and_the_next_one_closes(self):
        self.compose()
        self.window.key("Escape")
        self.wait_field("compositionend", "")
        self.assert_window_alive(self.reader, self.window)
        self.assertNotIn(("blur", ""), self.field_reports())
        self.assert_closes_on_escape()

    def test_tab_stays_with_the_composition(self):
        self.compose()
        self.window.key("Tab")
        self.window.key("Escape")
        self.wait_field("compositionend", "")
        reports = self.field_reports()
        self.assertEqual([e for e, _ in reports if e in ("blur", "compositionend")],
                         ["compositionend"], f"the field reported {reports}")
        self.assert_window_alive(self.reader, self.window)
        self.assert_closes_on_escape()


IBUS_DAEMON = shutil.which("ibus-daemon")
IBUS_MEMCONF = "/usr/libexec/ibus-memconf"
IBUS_PINYIN = "/usr/share/ibus/component/libpinyin.xml"


@unittest.skipUnless(IBUS_DAEMON and shutil.which("ibus") and os.access(IBUS_MEMCONF, os.X_OK)
                     and os.path.exists(IBUS_PINYIN),
                     "needs ibus (Debian's ibus, ibus-gtk3 and ibus-libpinyin)")
class PinyinTest(FieldTestCase):
    input_method = {"GTK_IM_MODULE": "ibus"}

    def start_input_method(self):
        # A daemon of the test's own, its bus in the desktop's folders, its settings in memory.
        environment = self.desktop.environment()
        daemon = subprocess.Popen(
            [IBUS_DAEMON, "--panel=disable", f"--config={IBUS_MEMCONF}", "--replace"],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(daemon.wait)
        self.addCleanup(daemon.terminate)

        def engine_set():
            # The switch reports failure even when it has switched (seen): ask what runs.
            subprocess.run(["ibus", "engine", "libpinyin"], env=environment,
                           capture_output=True, check=False, timeout=10)
            return subprocess.run(["ibus", "engine"], env=environment, capture_output=True,
                                  text=True, check=False, timeout=10).stdout.strip() == "libpinyin"
        waiting.wait_until(engine_set, 20, "ibus running its pinyin engine")

    def test_escape_cancels_a_pinyin_composition_and_the_next_one_closes(self):
        self.window.key("n", "i", "h", "a", "o")
        # The engine shows its first choice as the composition.
        self.wait_field("input", "你好")
        self.window.key("Escape")
        self.wait_field("compositionend", "")
        self.assert_window_alive(self.reader, self.window)
        self.assert_closes_on_escape()


if __name__ == "__main__":
    unittest.main()
