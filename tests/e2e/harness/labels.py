"""The five links below the tabs as a user sees them: where they lie, what they open, and the
colours they show."""
import dataclasses

from . import hosts


@dataclasses.dataclass(frozen=True)
class Label:
    name: str
    rect: tuple  # the part of the label no other unit covers, client coordinates
    target: list  # the recorder's arguments when the label opens its target

    @property
    def centre(self):
        x, y, width, height = self.rect
        return (x + width // 2, y + height // 2)


# 超级链接框1 starts 8 pixels left of the client area and lies under the other four in its
# last 8 rows; its target has no scheme, so it reaches the recorder through the ".htm"
# handler's command line, cut at its placeholder, with the host appended.
LINK1 = Label("超级链接框1", (0, 392, 664, 24), [hosts.PARTNER])
LINK2 = Label("超级链接框2", (160, 416, 112, 24),
              [f"http://{hosts.SITE}/plugin.php?id=pelumo_art:pelumo_art&post=1"])
LINK3 = Label("超级链接框3", (8, 416, 136, 24), [f"http://{hosts.GROUP}"])
LINK4 = Label("超级链接框4", (288, 416, 168, 24),
              [f"http://{hosts.SITE}/forum.php?mod=viewthread&tid=122"])
LINK5 = Label("超级链接框5", (480, 416, 184, 24),
              [f"http://{hosts.FORUM}/forum.php?mod=viewthread&tid=130"])
ALL = (LINK1, LINK2, LINK3, LINK4, LINK5)

# Far from the window on the screen: from here the pointer reaches a link in one move.
OUTSIDE = (5, 700)

RED = (0xFF, 0x00, 0x00)
BLUE = (0x00, 0x00, 0xFF)
HOVER = (0x31, 0x6A, 0xC5)  # COLORREF 0x00C56A31
VISITED = (0x80, 0x00, 0x00)
