#!/usr/bin/env python3
"""Start-up load of the eighteen online topic pages: the reader against Debian's chromium opening
the same pages as tabs, side by side in one run.

For each program: the time from process start until the last page has reported its load event to
the local server, and the summed proportional memory (Pss) of the program and all its descendant
processes a few seconds after that last load; median of three runs each, and the ratios to
chromium.

Run under a display: tests/support/with-display.sh bench/web_load.py BUILD_DIR
The reader is built in BUILD_DIR/bench-reader with every host pointed at the local server.
"""
import argparse
import http.server
import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PORT = 18190
HOST = f"127.0.0.1:{PORT}"
HOST_VARIABLES = ["READER_WEB_HOST", "READER_SITE_HOST", "READER_FORUM_HOST", "READER_GROUP_HOST",
                  "READER_PARTNER_HOST"]
# The offline box's topic is never requested.
OFFLINE_TOPIC = "/zhongzhi/mianhua/"
RUNS = 3
SETTLE_SECONDS = 3.0
LOAD_TIMEOUT_SECONDS = 60.0
TARGET_TIME_RATIO = 0.8
TARGET_MEMORY_RATIO = 0.4


def topic_paths():
    table = open(os.path.join(SOURCE_DIR, "reader", "category_table.h"), encoding="utf-8").read()
    paths = re.findall(r'^\s*\{\d+, "[^"]*", 0x[0-9A-Fa-f]+, "([^"]+)", \d+\},', table, re.M)
    online = [path for path in paths if path != OFFLINE_TOPIC]
    if len(online) != 18:
        raise RuntimeError(f"expected eighteen online topics in category_table.h, found {len(online)}")
    return online


def png(width, height, shade):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(
        b"\0" + bytes(value for x in range(width)
                      for value in ((x * 255 // width) ^ shade, (y * 255 // height), shade))
        for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 6)) +
            chunk(b"IEND", b""))


STYLE = b"""
body { font-family: sans-serif; margin: 0; background: #f7f7f0; color: #222; }
#top { background: #2d6a2d; color: #fff; padding: 8px 16px; }
#top a { color: #fff; margin-right: 12px; text-decoration: none; }
#main { display: flex; padding: 12px; gap: 16px; }
article { flex: 3; background: #fff; padding: 12px; border: 1px solid #ddd; }
aside { flex: 1; background: #fff; padding: 12px; border: 1px solid #ddd; }
article p { line-height: 1.6; text-indent: 2em; }
aside li { margin: 4px 0; }
img { max-width: 100%; display: block; margin: 8px 0; }
#foot { text-align: center; font-size: 12px; color: #777; padding: 16px; }
"""

PARAGRAPH = ("在养殖和种植的过程中，掌握科学的管理方法十分重要。选择优良品种，合理安排饲养密度和播种时间，"
             "注意温度、湿度和通风，做好防疫和病虫害防治，才能提高产量和效益。")


def topic_page(path):
    links = "".join(f'<li><a href="{path}{n}.html">{path.strip("/")} 技术文章 {n}</a></li>'
                    for n in range(1, 16))
    paragraphs = "".join(f"<p>{PARAGRAPH}（第{n}段）</p>" for n in range(1, 9))
    quoted = urllib.parse.quote(path)
    html = f"""<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>{path} - 农业技术</title>
<link rel="stylesheet" href="/static/site.css"></head>
<body>
<div id="top"><a href="/">首页</a><a href="/yangzhi/">养殖</a><a href="/zhongzhi/">种植</a>
<a href="/shucai/">蔬菜</a></div>
<div id="main"><article><h2>{path}</h2>
<img src="/static/banner.png" alt=""><img src="/static/photo.png?{quoted}" alt="">
{paragraphs}</article>
<aside><h4>相关文章</h4><ul>{links}</ul></aside></div>
<div id="foot">农业技术网 版权所有</div>
<script>
window.addEventListener("load", function () {{
  var t = Math.round(performance.now());
  new Image().src = "/loaded?path=" + encodeURIComponent(location.pathname) + "&t=" + t;
}});
</script>
</body></html>
"""
    return html.encode("utf-8")


class Site:
    """The pages, and the load reports of the current run."""

    def __init__(self, paths):
        self.pages = {path: topic_page(path) for path in paths}
        self.static = {"/static/site.css": ("text/css", STYLE),
                       "/static/banner.png": ("image/png", png(480, 60, 0x40)),
                       "/static/photo.png": ("image/png", png(240, 160, 0x90))}
        self.lock = threading.Lock()
        self.loaded = {}
        self.first_request = None
        self.all_loaded = threading.Event()

    def requested(self):
        with self.lock:
            if self.first_request is None:
                self.first_request = time.monotonic()

    def reset(self):
        with self.lock:
            self.loaded = {}
            self.first_request = None
            self.all_loaded.clear()

    def report(self, path, page_time):
        with self.lock:
            if path in self.pages and path not in self.loaded:
                self.loaded[path] = (time.monotonic(), page_time)
                if len(self.loaded) == len(self.pages):
                    self.all_loaded.set()


def handler_for(site):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            if url.path == "/loaded":
                query = urllib.parse.parse_qs(url.query)
                site.report(query.get("path", [""])[0], float(query.get("t", ["0"])[0]))
                self.send(200, "image/gif", b"GIF89a\1\0\1\0\0\0\0;", cache=False)
            elif url.path in site.pages:
                site.requested()
                self.send(200, "text/html; charset=utf-8", site.pages[url.path], cache=False)
            elif url.path in site.static:
                self.send(200, *site.static[url.path], cache=True)
            else:
                self.send(404, "text/plain", b"not found", cache=False)

        def send(self, status, kind, body, cache):
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "max-age=3600" if cache else "no-store")
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    return Handler


class QuietServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A program stopped at the end of a run drops its connections.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def children_of():
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            stat = open(f"/proc/{entry}/stat").read()
        except OSError:
            continue
        # The command name may hold spaces and parentheses; the fields after it do not.
        parent = int(stat[stat.rindex(")") + 2:].split()[1])
        children.setdefault(parent, []).append(int(entry))
    return children


def process_tree(root):
    children = children_of()
    tree, pending = [], [root]
    while pending:
        pid = pending.pop()
        tree.append(pid)
        pending.extend(children.get(pid, []))
    return tree


def pss_kib(pid):
    try:
        for line in open(f"/proc/{pid}/smaps_rollup"):
            if line.startswith("Pss:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def process_name(pid):
    try:
        return open(f"/proc/{pid}/comm").read().strip()
    except OSError:
        return "?"


def library_sharers(tree):
    """Browser processes outside the run: they map the same libraries and so lower its Pss."""
    inside = set(tree)
    return sum(1 for entry in os.listdir("/proc")
               if entry.isdigit() and int(entry) not in inside and
               process_name(int(entry)).startswith(("WebKit", "chromium", "zelvara")))


def renderer_count(tree):
    count = 0
    for pid in tree:
        try:
            command = open(f"/proc/{pid}/cmdline", "rb").read()
        except OSError:
            continue
        # Chromium rewrites its command line into one string.
        if os.path.basename(command.split(b"\0")[0]) == b"WebKitWebProcess" or \
                b"--type=renderer" in command:
            count += 1
    return count


def stop(process):
    tree = process_tree(process.pid)
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        alive = [pid for pid in tree[1:] if os.path.exists(f"/proc/{pid}")]
        if not alive:
            return
        time.sleep(0.1)
    for pid in alive:
        try:
            os.kill(pid, 9)
        except OSError:
            pass


def measure(site, command, env):
    site.reset()
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not site.all_loaded.wait(LOAD_TIMEOUT_SECONDS):
            missing = sorted(set(site.pages) - set(site.loaded))
            raise RuntimeError(f"{command[0]}: no load report within {LOAD_TIMEOUT_SECONDS:.0f} s "
                               f"from {', '.join(missing)}")
        last = max(arrival for arrival, _ in site.loaded.values())
        time.sleep(SETTLE_SECONDS)
        tree = process_tree(process.pid)
        memory = sum(pss_kib(pid) for pid in tree) / 1024
        slowest_page = max(page_time for _, page_time in site.loaded.values()) / 1000
        return {"time": last - start, "first": site.first_request - start, "page": slowest_page,
                "memory": memory, "processes": len(tree), "sharers": library_sharers(tree),
                "web": renderer_count(tree),
                "names": sorted((f"{process_name(pid)}:{pss_kib(pid) / 1024:.0f}" for pid in tree),
                               key=lambda text: -float(text.rsplit(":", 1)[1]))}
    finally:
        stop(process)


def fresh_env(home):
    env = dict(os.environ)
    for folder in ("cache", "data", "config"):
        os.makedirs(f"{home}/{folder}")
    env.update(XDG_CACHE_HOME=f"{home}/cache", XDG_DATA_HOME=f"{home}/data",
               XDG_CONFIG_HOME=f"{home}/config", HOME=home)
    return env


def build_reader(build_dir):
    tree = os.path.join(build_dir, "bench-reader")
    hosts = [f"-D{variable}={HOST}" for variable in HOST_VARIABLES]
    subprocess.run(["cmake", "-S", SOURCE_DIR, "-B", tree, "-DREADER_BUILD_TESTS=OFF",
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo", *hosts], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", tree, "--target", "zelvara-reader", "-j", str(os.cpu_count())],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(tree, "zelvara-reader")


def chromium_command(paths, profile):
    executable = shutil.which("chromium")
    if not executable:
        raise RuntimeError("chromium is missing: apt-get install -y chromium")
    flags = ["--no-sandbox"] if os.geteuid() == 0 else []
    flags += [f"--user-data-dir={profile}", "--disable-gpu", "--disable-quic", "--no-first-run",
              "--disable-background-networking", "--disable-component-update", "--disable-sync"]
    return [executable, *flags, *(f"http://{HOST}{path}" for path in paths)]


def show(name, run, result):
    print(f"{name:<9} run {run}: {result['time']:6.2f} s {result['memory']:7.1f} MiB "
          f"{result['processes']:3d} processes ({result['web']} web); first page request at "
          f"{result['first']:.2f} s, slowest page's own load {result['page']:.2f} s", flush=True)
    if result["sharers"]:
        print(f"          ({result['sharers']} browser processes outside the run share its libraries: "
              "its Pss reads low)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--runs", type=int, default=RUNS)
    parser.add_argument("--reader-only", action="store_true", help="skip chromium")
    parser.add_argument("--processes", action="store_true", help="list the processes of each run")
    options = parser.parse_args()

    paths = topic_paths()
    reader = build_reader(os.path.abspath(options.build_dir))
    site = Site(paths)
    server = QuietServer(("127.0.0.1", PORT), handler_for(site))
    threading.Thread(target=server.serve_forever, daemon=True).start()

    programs = {"reader": lambda home: [reader]}
    if not options.reader_only:
        programs["chromium"] = lambda home: chromium_command(paths, f"{home}/profile")
    results = {name: [] for name in programs}
    try:
        for run in range(1, options.runs + 1):
            for name, command in programs.items():
                with tempfile.TemporaryDirectory() as home:
                    result = measure(site, command(home), fresh_env(home))
                results[name].append(result)
                show(name, run, result)
                if options.processes:
                    print("           " + " ".join(result["names"]))
    finally:
        server.shutdown()

    medians = {name: {key: statistics.median(r[key] for r in runs)
                      for key in ("time", "memory", "processes", "web")}
               for name, runs in results.items()}
    print()
    for name, median in medians.items():
        print(f"{name:<9} median: {median['time']:6.2f} s {median['memory']:7.1f} MiB "
              f"{median['processes']:3.0f} processes ({median['web']:.0f} web)")
    if "chromium" in medians:
        time_ratio = medians["reader"]["time"] / medians["chromium"]["time"]
        memory_ratio = medians["reader"]["memory"] / medians["chromium"]["memory"]
        print(f"ratio reader / chromium: time {time_ratio:.3f} (target {TARGET_TIME_RATIO} or less), "
              f"memory {memory_ratio:.3f} (target {TARGET_MEMORY_RATIO} or less)")
        met = time_ratio <= TARGET_TIME_RATIO and memory_ratio <= TARGET_MEMORY_RATIO
        print("target met" if met else "target not met")
        return 0 if met else 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
