"""The harness checked on its own, so that a failing test of the program points at the program:
the site server, the recording handler as GIO sees it, screenshots and X input on a stand-in
window."""
import os
import shutil
import subprocess
import unittest
import urllib.error
import urllib.request

from harness import desktop, hosts, screenshot, server, site, tools, waiting, xwindow


def fetch(url, timeout=5):
    with urllib.request.urlopen(url, timeout=timeout) as response:
        return response.status, response.read()


class SiteServerTest(unittest.TestCase):
    def test_topic_pages_carry_their_colour_and_every_request_is_logged(self):
        with server.SiteServer() as site_server:
            status, body = fetch(f"http://{hosts.WEB}{site.BOCAI.path}")
            fetch(f"http://{hosts.FORUM}/forum.php?mod=viewthread&tid=130")
            self.assertEqual(status, 200)
            self.assertIn(site.hex_colour(site.page_colour(site.BOCAI.path)).encode(), body)
            self.assertEqual(site_server.topic_requests(), [site.BOCAI.path])
            self.assertEqual(site_server.paths_on("forum"), ["/forum.php?mod=viewthread&tid=130"])
            self.assertEqual(site_server.requests()[0].host, hosts.WEB)

    def test_topic_colours_are_all_different(self):
        colours = [site.page_colour(t.path) for t in site.TOPICS]
        for i, a in enumerate(colours):
            for b in colours[i + 1:]:
                self.assertFalse(screenshot.near(a, b, 24), f"{a} and {b} look alike")

    def test_fault_pages(self):
        faults = {site.TOPICS[0].path: "huge", site.TOPICS[1].path: "never",
                  site.TOPICS[2].path: "alerts"}
        with server.SiteServer(faults=faults):
            _, body = fetch(f"http://{hosts.WEB}{site.TOPICS[0].path}", timeout=30)
            self.assertEqual(len(body), server.HUGE_PAGE_BYTES)
            with urllib.request.urlopen(f"http://{hosts.WEB}{site.TOPICS[1].path}",
                                        timeout=5) as response:
                self.assertEqual(response.status, 200)
                response.read(10)
                with self.assertRaises(TimeoutError):
                    response.fp.raw._sock.settimeout(1.5)
                    response.read()
            _, body = fetch(f"http://{hosts.WEB}{site.TOPICS[2].path}")
            self.assertIn(b"alert(", body)

    def test_a_role_not_served_is_down(self):
        with server.SiteServer(roles=("site",)):
            with self.assertRaises(urllib.error.URLError):
                fetch(f"http://{hosts.WEB}/", timeout=2)

    def test_unknown_fault_kind_is_refused(self):
        with self.assertRaises(ValueError):
            server.SiteServer(roles=(), faults={"/": "slow"})


@unittest.skipUnless(shutil.which("gio"), "needs the gio tool to ask GIO as the program does")
class RecordingHandlerTest(unittest.TestCase):
    def setUp(self):
        self.desktop = desktop.Desktop()
        self.addCleanup(self.desktop.close)

    def gio(self, *arguments):
        return subprocess.run(["gio", *arguments], env=self.desktop.environment(),
                              capture_output=True, text=True, timeout=20)

    def test_gio_opens_web_addresses_with_the_recorder(self):
        for kind in desktop.HANDLED_TYPES:
            self.assertIn(desktop.HANDLER_ID, self.gio("mime", kind).stdout.splitlines()[0])
        result = self.gio("open", hosts.HOME_PAGE)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.desktop.wait_opened(1), [[hosts.HOME_PAGE]])

    def test_the_handler_command_line_takes_a_bare_host_as_last_argument(self):
        applications = self.desktop.dirs["data"] / "applications"
        exec_line = next(line for line in (applications / desktop.HANDLER_ID).read_text()
                         .splitlines() if line.startswith("Exec="))
        command = exec_line[len("Exec="):].split("%u")[0] + " " + hosts.PARTNER
        subprocess.run(command.split(), check=True, env=self.desktop.environment(), timeout=20)
        self.assertEqual(self.desktop.wait_opened(1), [[hosts.PARTNER]])


class ToolTest(unittest.TestCase):
    def test_a_tool_that_hangs_fails_at_its_deadline(self):
        with self.assertRaisesRegex(AssertionError, "did not end within 0.2 s"):
            tools.run("sleep", "10", timeout=0.2)

    def test_a_failing_tool_fails_only_when_checked(self):
        with self.assertRaisesRegex(AssertionError, r"failed \(1\)"):
            tools.run("false")
        self.assertEqual(tools.run("sh", "-c", "echo out; exit 1", check=False), "out\n")


class PpmTest(unittest.TestCase):
    def test_decodes_header_with_comment_and_reads_pixels(self):
        data = b"P6\n# made by hand\n2 2\n255\n" + bytes(range(12))
        image = screenshot.decode_ppm(data)
        self.assertEqual((image.width, image.height), (2, 2))
        self.assertEqual(image.pixel(1, 1), (9, 10, 11))
        self.assertEqual(image.crop(1, 0, 5, 5).pixel(0, 1), (9, 10, 11))
        with self.assertRaises(IndexError):
            image.pixel(2, 0)

    def test_refuses_other_formats(self):
        with self.assertRaises(ValueError):
            screenshot.decode_ppm(b"P3\n1 1\n255\n0 0 0\n")


@unittest.skipUnless(os.environ.get("DISPLAY") and shutil.which("xmessage"),
                     "needs a display and xmessage as a stand-in window")
class StandInWindowTest(unittest.TestCase):
    """xmessage in the place of the program: found by its process, seen, typed at, closed."""

    def start(self, *arguments):
        process = subprocess.Popen(["xmessage", "-geometry", "+100+100", *arguments],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is None and (process.kill(), process.wait()))
        return process, xwindow.Window(xwindow.wait_window(class_name="Xmessage", timeout=10))

    def test_screen_is_the_virtual_display(self):
        self.assertEqual(xwindow.screen_size(), (1024, 768))

    def test_title_frame_and_screenshot(self):
        process, window = self.start("-bg", "#ff0000", "-title", "stand-in", "hello")
        self.assertEqual(window.title(), "stand-in")
        outer, client = window.outer(), window.client()
        self.assertGreater(outer.height, client.height, "the window manager drew no frame")
        image = waiting.wait_until(
            lambda: (lambda i: screenshot.near(i.pixel(2, 2), (255, 0, 0)) and i)(
                window.capture()), 5, "the red stand-in on screen")
        self.assertEqual((image.width, image.height), (client.width, client.height))

    def test_keys_reach_the_window(self):
        process, window = self.start("-buttons", "okay:3", "-default", "okay", "hello")
        window.key("Return")
        self.assertEqual(process.wait(10), 3)

    def test_close_box_closes(self):
        process, window = self.start("hello")
        xwindow.click_at(*window.close_box())
        self.assertIsNotNone(waiting.wait_until(lambda: process.poll() is not None, 10,
                                                "the stand-in to close"))

    def test_pointer_moves_and_clicks(self):
        process, window = self.start("-buttons", "okay:4", "hello")
        xwindow.move_pointer(3, 4)
        self.assertEqual(xwindow.pointer_location(), (3, 4))
        image = window.capture()
        dark = [(x, y) for x, y, p in image.pixels_in(0, image.height // 2, image.width,
                                                       image.height // 2) if sum(p) < 200]
        self.assertTrue(dark, "no button text seen")
        button_y = max(y for _, y in dark)
        button_x = min(x for x, y in dark if y == button_y)
        window.click(button_x, button_y)
        self.assertEqual(process.wait(10), 4)


if __name__ == "__main__":
    unittest.main()
