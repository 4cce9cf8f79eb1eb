"""Seeing and driving windows as a user would, through the X tools of the desktop."""
import dataclasses
import re

from . import screenshot, waiting
from .tools import run as _run


@dataclasses.dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    @property
    def right(self):
        return self.x + self.width

    @property
    def bottom(self):
        return self.y + self.height

    @property
    def centre(self):
        return (self.x + self.width / 2, self.y + self.height / 2)


def screen_size():
    out = _run("xwininfo", "-root")
    return (int(re.search(r"Width: (\d+)", out)[1]), int(re.search(r"Height: (\d+)", out)[1]))


def visible_windows(pid=None, class_name=None):
    """Mapped top-level windows of a process or a window class (GTK's and WebKit's helper
    windows never are); searching by name fails on Chinese titles under the C locale."""
    command = ["xdotool", "search", "--onlyvisible"]
    command += ["--pid", str(pid)] if pid is not None else ["--class", class_name]
    return [int(w) for w in _run(*command, check=False).split()]


def wait_window(pid=None, class_name=None, timeout=30, title=None):
    def found():
        for window in visible_windows(pid, class_name):
            if title is None or window_title(window) == title:
                return window
        return None
    return waiting.wait_until(found, timeout,
                              f"a visible window of {pid or class_name} titled {title}")


def _property(window, name, form=None):
    command = ["xprop", "-id", str(window)]
    if form:
        command += ["-f", name, form]
    return _run(*command, name, check=False)


def window_title(window):
    # Read as raw bytes, so that no locale of the tools gets in the way of the UTF-8 title;
    # clients that set only the old property give it in Latin-1.
    for name, encoding in (("_NET_WM_NAME", "utf-8"), ("WM_NAME", "latin-1")):
        out = _property(window, name, "8x")
        if "=" in out:
            values = out.split("=", 1)[1].replace(" ", "").split(",")
            return bytes(int(v, 16) for v in values if v).decode(encoding)
    return None


def wm_class(window):
    return re.findall(r'"([^"]*)"', _property(window, "WM_CLASS"))


def client_rect(window):
    out = _run("xwininfo", "-id", str(window))
    numbers = {key: int(re.search(rf"{key}:\s+(-?\d+)", out)[1])
               for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return Rect(numbers["Absolute upper-left X"], numbers["Absolute upper-left Y"],
                numbers["Width"], numbers["Height"])


def frame_extents(window):
    """(left, right, top, bottom) of the window manager's frame."""
    out = _property(window, "_NET_FRAME_EXTENTS")
    found = re.findall(r"-?\d+", out.split("=", 1)[1]) if "=" in out else []
    return tuple(int(v) for v in found) if len(found) == 4 else (0, 0, 0, 0)


def outer_rect(window):
    client = client_rect(window)
    left, right, top, bottom = frame_extents(window)
    return Rect(client.x - left, client.y - top, client.width + left + right,
                client.height + top + bottom)


def size_hints(window):
    """The minimum and maximum sizes the program asks of the window manager."""
    out = _property(window, "WM_NORMAL_HINTS")

    def size(kind):
        found = re.search(rf"program specified {kind} size: (\d+) by (\d+)", out)
        return (int(found[1]), int(found[2])) if found else None
    return size("minimum"), size("maximum")


def allowed_actions(window):
    return set(re.findall(r"_NET_WM_ACTION_\w+", _property(window, "_NET_WM_ALLOWED_ACTIONS")))


_MOTIF_FUNCTIONS = ("all", "resize", "move", "minimise", "maximise", "close")
_MOTIF_DECORATIONS = ("all", "border", "resize handles", "title", "menu", "minimise", "maximise")


def motif_hints(window):
    """(functions, decorations) the program asks for in _MOTIF_WM_HINTS, as sets of names;
    None for a part it leaves to the window manager."""
    out = _property(window, "_MOTIF_WM_HINTS")
    if "=" not in out:
        return None, None
    flags, functions, decorations = (int(v, 0) for v in out.split("=", 1)[1].split(",")[:3])

    def names(value, table):
        return {name for bit, name in enumerate(table) if value & (1 << bit)}
    return (names(functions, _MOTIF_FUNCTIONS) if flags & 1 else None,
            names(decorations, _MOTIF_DECORATIONS) if flags & 2 else None)


def is_viewable(window):
    return "IsViewable" in _run("xwininfo", "-id", str(window), check=False)


def ask_size(window, width, height):
    """Asks for another size as a client may; the window manager decides."""
    _run("xdotool", "windowsize", "--sync", str(window), str(width), str(height), check=False)


def activate(window):
    """Gives the window the input focus, as a user's click on its title would."""
    _run("xdotool", "windowactivate", "--sync", str(window), check=False)
    _run("xdotool", "windowfocus", "--sync", str(window), check=False)


def key(window, *keys):
    """Presses keys through the XTEST extension, like a real keyboard, into the window."""
    activate(window)
    _run("xdotool", "key", "--clearmodifiers", *keys)


def move_pointer(x, y):
    _run("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)))


def click_at(x, y, button=1):
    move_pointer(x, y)
    _run("xdotool", "click", str(button))


def pointer_location():
    out = _run("xdotool", "getmouselocation", "--shell")
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["X"]), int(values["Y"])


class Window:
    """One top-level window, addressed in its own client coordinates."""

    def __init__(self, window_id):
        self.id = window_id

    def title(self):
        return window_title(self.id)

    def client(self):
        return client_rect(self.id)

    def outer(self):
        return outer_rect(self.id)

    def to_screen(self, x, y):
        client = self.client()
        return client.x + x, client.y + y

    def move_pointer(self, x, y):
        move_pointer(*self.to_screen(x, y))

    def click(self, x, y, button=1):
        click_at(*self.to_screen(x, y), button=button)

    def jump_and_click(self, x, y, button=1):
        jump_and_click(*self.to_screen(x, y), button=button)

    def key(self, *keys):
        key(self.id, *keys)

    def exists(self):
        return is_viewable(self.id)

    def capture(self):
        """A screenshot of the client area, in client coordinates."""
        client = self.client()
        return screenshot.capture_root().crop(client.x, client.y, client.width, client.height)

    def frame(self):
        """The window manager's frame window around this one."""
        current = self.id
        root = int(re.search(r"Root window id: (0x[0-9a-f]+)",
                             _run("xwininfo", "-children", "-id", str(current)))[1], 16)
        while True:
            out = _run("xwininfo", "-children", "-id", str(current))
            parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", out)[1], 16)
            if parent == root:
                return current
            current = parent

    def close_box(self):
        """Screen centre of the frame's close button: the rightmost small square button in the
        title bar (the window manager's layout puts it last)."""
        frame = self.frame()
        top = self.frame_extents()[2]
        frame_rect = client_rect(frame)
        buttons = []
        pattern = re.compile(r"^\s+(0x[0-9a-f]+) .*?(\d+)x(\d+)\+(-?\d+)\+(-?\d+)\s+"
                             r"\+(-?\d+)\+(-?\d+)\s*$")
        for line in _run("xwininfo", "-tree", "-id", str(frame)).splitlines():
            found = pattern.match(line)
            if not found:
                continue
            width, height = int(found[2]), int(found[3])
            ax, ay = int(found[6]), int(found[7])
            in_title = frame_rect.y <= ay and ay + height <= frame_rect.y + top
            if in_title and width == height and 8 <= width <= 32 and is_viewable(found[1]):
                buttons.append((ax + width // 2, ay + height // 2))
        if not buttons:
            raise AssertionError("no button in the title bar of the frame")
        return max(buttons)

    def frame_extents(self):
        return frame_extents(self.id)


def jump_and_click(x, y, button=1):
    """The pointer goes to the point in one step and presses there at once, as a pen, a touch
    screen or a remote desktop does."""
    _run("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)), "click", str(button))
