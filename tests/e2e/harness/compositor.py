"""The program's window under a Wayland compositor nested in the X display: the compositor places
it and no X tool can see it, so it is found on the screen by the page it shows at start, and
driven with the pointer and keys of the X display, which reach it through the compositor."""
import os
import subprocess

from . import screenshot, site, waiting, xwindow

# Where the tab container's page area begins in the client area, and the client's size: the
# same on every display.
PAGE_AREA_ORIGIN = (0, 48)
CLIENT_SIZE = (672, 451)


def in_use():
    return bool(os.environ.get("WAYLAND_DISPLAY"))


def _page_origin(image, colour):
    """The top-left pixel of the first run of the colour as wide as the page area, or None."""
    run = bytes(colour) * (CLIENT_SIZE[0] - 8)
    start = image.rgb.find(run)
    while start >= 0 and start % 3:
        start = image.rgb.find(run, start + 1)
    if start < 0:
        return None
    return (start // 3) % image.width, (start // 3) // image.width


def wait_window(timeout=30):
    colour = site.page_colour(site.BOCAI.path)

    def found():
        origin = _page_origin(screenshot.capture_root(), colour)
        if origin is None:
            return None
        return Window(origin[0] - PAGE_AREA_ORIGIN[0], origin[1] - PAGE_AREA_ORIGIN[1])
    return waiting.wait_until(found, timeout, "the window showing the page of 菠菜")


class Window(xwindow.Window):
    """The window at the place the compositor gave it."""

    def __init__(self, x, y):
        super().__init__(None)
        self._client = xwindow.Rect(x, y, *CLIENT_SIZE)

    def client(self):
        return self._client

    def key(self, *keys):
        # The compositor gives its keys to the window it activated, the program's.
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
