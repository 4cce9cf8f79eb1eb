"""The site as the tests serve it: one page per topic, each filled with a colour of its own so
that a screenshot can tell which page a box shows."""
import colorsys
import dataclasses


@dataclasses.dataclass(frozen=True)
class Topic:
    page: int
    caption: str
    path: str
    online: bool = True


# In tab order; the box of 棉花种植 is offline and must never ask for its page.
TOPICS = [
    Topic(0, "养鸡技术", "/yangzhi/yangji/"),
    Topic(1, "养猪技术", "/yangzhi/yangzhu/"),
    Topic(2, "养牛技术", "/yangzhi/yangniu/"),
    Topic(3, "养羊技术", "/yangzhi/yangyanng/"),
    Topic(4, "养兔技术", "/yangzhi/yangtu/"),
    Topic(5, "养鸭技术", "/yangzhi/yangya/"),
    Topic(6, "蜈蚣养殖", "/yangzhi/wugong/"),
    Topic(7, "蝎子养殖", "/yangzhi/xiezi/"),
    Topic(8, "黄粉虫养殖", "/yangzhi/huangfenchong/"),
    Topic(9, "蚯蚓养殖", "/yangzhi/qiuyin/"),
    Topic(10, "棉花种植", "/zhongzhi/mianhua/", online=False),
    Topic(11, "小麦种植", "/zhongzhi/xiaomai/"),
    Topic(12, "水稻种植", "/zhongzhi/shuidao/"),
    Topic(13, "山药种植", "/zhongzhi/shanyao/"),
    Topic(14, "白菜种植", "/shucai/baicai/"),
    Topic(15, "萝卜种植", "/shucai/luobo/"),
    Topic(16, "黄瓜种植", "/shucai/huanggua/"),
    Topic(17, "茄子种植", "/shucai/qiezi/"),
    Topic(18, "菠菜种植", "/shucai/bocai/"),
]
TOPIC_BY_PATH = {t.path: t for t in TOPICS}
ONLINE_PATHS = frozenset(t.path for t in TOPICS if t.online)
OFFLINE_PATH = "/zhongzhi/mianhua/"
BOCAI, YANGJI, BAICAI = TOPICS[18], TOPICS[0], TOPICS[14]


def page_colour(path):
    """A saturated colour per topic, spread around the hue circle so no two are alike."""
    topic = TOPIC_BY_PATH[path]
    r, g, b = colorsys.hsv_to_rgb(topic.page / len(TOPICS), 0.75, 0.85)
    return (round(r * 255), round(g * 255), round(b * 255))


# What a page turns to once it has taken a key: proof that the keyboard focus is inside it.
TYPED_COLOUR = (20, 20, 20)


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def topic_page(path):
    colour = hex_colour(page_colour(path))
    typed = hex_colour(TYPED_COLOUR)
    return f"""<!doctype html>
<html style="background:{colour}"><head><meta charset="utf-8"><title>{path}</title>
<style>html,body{{margin:0;height:100%;background:{colour}}}
#name{{position:fixed;right:2px;bottom:2px;font:10px sans-serif}}</style></head>
<body><div id="name">{path}</div>
<script>
document.addEventListener('keydown', function (e) {{
  document.documentElement.style.background = document.body.style.background = '{typed}';
  fetch('/typed' + location.pathname + '?key=' + encodeURIComponent(e.key));
}});
</script></body></html>
"""
