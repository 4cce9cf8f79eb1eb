#!/usr/bin/env python3
"""Start-up load of the eighteen online topic pages: the reader against Debian's chromium opening
the same pages as tabs, both cold, alternating, in one sitting.

Every run starts with fresh cache, data, configuration and profile folders. For each program and
run: the time from process start until the last page has reported its load event to the local
server; the time until the page shown first (the last tab's) has painted a frame after its load;
and the summed proportional memory (Pss) of the program and all its descendant processes a few
seconds after the last load, split by process kind, with the CPU time each kind has used by
then. Each figure is printed as its median with the spread (min-max) over the runs; the targets
count only on the medians.

Two sets of pages:
  synthetic  small generated pages of the site's shape: one style sheet, two images
  real       the largest pages of the Python documentation that Debian's python3.11-doc ships
             (250 to 750 KB each, with jQuery, underscore, several scripts and style sheets),
             one per topic path, served with their assets

Run under a display: tests/support/with-display.sh python3 bench/web_load.py BUILD_DIR [--pages real]
The reader is built in BUILD_DIR/bench-reader with every host pointed at the local server.
scripts/install-deps.sh --bench installs chromium and the documentation.
"""
import argparse
import http.server
import mimetypes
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
# The tab container's stored current page is the last tab: its page is the one shown first.
SHOWN_TOPIC = "/shucai/bocai/"
RUNS = 5
SETTLE_SECONDS = 3.0
LOAD_TIMEOUT_SECONDS = 60.0
TARGETS = {"synthetic": {"time": 0.8, "memory": 0.4}, "real": {"time": 0.8, "memory": 0.5}}
DOCUMENTATION = "/usr/share/doc/python3.11/html"
DOCUMENTATION_PREFIX = "/doc/"


def topic_paths():
    table = open(os.path.join(SOURCE_DIR, "reader", "category_table.h"), encoding="utf-8").read()
    paths = re.findall(r'^\s*\{\d+, "[^"]*", 0x[0-9A-Fa-f]+, "([^"]+)", \d+\},', table, re.M)
    online = [path for path in paths if path != OFFLINE_TOPIC]
    if len(online) != 18 or SHOWN_TOPIC not in online:
        raise RuntimeError(f"expected eighteen online topics in category_table.h, found {len(online)}")
    return online


# Each page reports its load event, and the frame painted after it: pages that are not shown
# paint no frame.
PROBE = b"""<script>
(function () {
  function report(kind) {
    var t = Math.round(performance.now());
    new Image().src = "/loaded?kind=" + kind + "&path=" + encodeURIComponent(location.pathname) +
        "&t=" + t;
  }
  window.addEventListener("load", function () {
    report("load");
    requestAnimationFrame(function () { requestAnimationFrame(function () { report("paint"); }); });
  });
})();
</script>
"""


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


def synthetic_page(path):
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
</body></html>
"""
    return html.encode("utf-8")


def with_probe(html, base=None):
    """The page with the probe before its end, and its assets resolved against base."""
    if base:
        html = html.replace(b"<head>", b'<head><base href="' + base.encode() + b'">', 1)
    end = html.rfind(b"</body>")
    return html[:end] + PROBE + html[end:] if end >= 0 else html + PROBE


def synthetic_site(paths):
    pages = {path: with_probe(synthetic_page(path)) for path in paths}
    assets = {"/static/site.css": ("text/css", STYLE),
              "/static/banner.png": ("image/png", png(480, 60, 0x40)),
              "/static/photo.png": ("image/png", png(240, 160, 0x90))}
    return pages, lambda path: assets.get(path)


def real_site(paths):
    library = os.path.join(DOCUMENTATION, "library")
    if not os.path.isdir(library):
        raise RuntimeError(f"{library} is missing: scripts/install-deps.sh --bench")
    # The largest pages, one per topic; their relative links resolve inside the documentation.
    largest = sorted((name for name in os.listdir(library) if name.endswith(".html")),
                     key=lambda name: -os.path.getsize(os.path.join(library, name)))[:len(paths)]
    pages = {}
    for path, name in zip(paths, largest):
        html = open(os.path.join(library, name), "rb").read()
        pages[path] = with_probe(html, f"{DOCUMENTATION_PREFIX}library/{name}")
    root = os.path.realpath(DOCUMENTATION)

    def asset(path):
        if not path.startswith(DOCUMENTATION_PREFIX):
            return None
        # The documentation's script links are symbolic links out of its folder: follow them,
        # but take no path that climbs out through "..".
        relative = os.path.normpath(path[len(DOCUMENTATION_PREFIX):])
        if relative.startswith(".."):
            return None
        file = os.path.join(root, relative)
        if not os.path.isfile(file):
            return None
        kind = mimetypes.guess_type(file)[0] or "application/octet-stream"
        return kind, open(file, "rb").read()

    sizes = sorted(len(page) for page in pages.values())
    description = (f"{len(pages)} pages of {DOCUMENTATION}/library, {sizes[0] // 1024} to "
                   f"{sizes[-1] // 1024} KiB each")
    return pages, asset, description


class Site:
    """The pages, their assets, and the reports of the current run."""

    def __init__(self, pages, asset):
        self.pages = pages
        self.asset = asset
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.loaded = {}
            self.painted = None
            self.first_request = None
            self.all_loaded = threading.Event()

    def requested(self):
        with self.lock:
            if self.first_request is None:
                self.first_request = time.monotonic()

    def report(self, kind, path):
        with self.lock:
            if path not in self.pages:
                return
            if kind == "paint" and path == SHOWN_TOPIC and self.painted is None:
                self.painted = time.monotonic()
            elif kind == "load" and path not in self.loaded:
                self.loaded[path] = time.monotonic()
                if len(self.loaded) == len(self.pages):
                    self.all_loaded.set()


def handler_for(site):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            if url.path == "/loaded":
                query = urllib.parse.parse_qs(url.query)
                site.report(query.get("kind", [""])[0], query.get("path", [""])[0])
                self.send(200, "image/gif", b"GIF89a\1\0\1\0\0\0\0;", cache=False)
            elif url.path in site.pages:
                site.requested()
                self.send(200, "text/html; charset=utf-8", site.pages[url.path], cache=False)
            elif asset := site.asset(urllib.parse.unquote(url.path)):
                self.send(200, *asset, cache=True)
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


def cpu_seconds(pid):
    try:
        stat = open(f"/proc/{pid}/stat").read()
    except OSError:
        return 0.0
    fields = stat[stat.rindex(")") + 2:].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def process_name(pid):
    try:
        return open(f"/proc/{pid}/comm").read().strip()
    except OSError:
        return "?"


def process_kind(pid, root):
    """main, web (the pages' processes), network, gpu, sandbox, helper or other."""
    if pid == root:
        return "main"
    try:
        command = open(f"/proc/{pid}/cmdline", "rb").read()
    except OSError:
        return "other"
    program = os.path.basename(command.split(b"\0")[0].split(b" ")[0])
    # Chromium rewrites the command lines of its children into one string.
    found = re.search(rb"--type=([a-z-]+)", command)
    chromium_kind = found.group(1) if found else None
    utility = re.search(rb"--utility-sub-type=([a-zA-Z.]+)", command)
    if program == b"WebKitWebProcess" or chromium_kind == b"renderer":
        return "web"
    if program == b"WebKitNetworkProcess" or (utility and b"network" in utility.group(1)):
        return "network"
    if program == b"WebKitGPUProcess" or chromium_kind == b"gpu-process":
        return "gpu"
    if program in (b"bwrap", b"xdg-dbus-proxy") or chromium_kind == b"zygote":
        return "sandbox"
    if chromium_kind or b"crashpad" in program:
        return "helper"
    return "other"


def library_sharers(tree):
    """Browser processes outside the run: they map the same libraries and so lower its Pss."""
    inside = set(tree)
    return sum(1 for entry in os.listdir("/proc")
               if entry.isdigit() and int(entry) not in inside and
               process_name(int(entry)).startswith(("WebKit", "chromium", "zelvara")))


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
        last = max(site.loaded.values())
        time.sleep(SETTLE_SECONDS)
        tree = process_tree(process.pid)
        kinds = {}
        for pid in tree:
            kind = process_kind(pid, process.pid)
            memory, count, cpu = kinds.get(kind, (0.0, 0, 0.0))
            kinds[kind] = (memory + pss_kib(pid) / 1024, count + 1, cpu + cpu_seconds(pid))
        return {"time": last - start,
                "paint": (site.painted - start) if site.painted else float("nan"),
                "first": site.first_request - start,
                "memory": sum(memory for memory, _, _ in kinds.values()),
                "cpu": sum(cpu for _, _, cpu in kinds.values()),
                "processes": len(tree), "kinds": kinds, "sharers": library_sharers(tree),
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
    subprocess.run(["cmake", "--build", tree, "--target", "zelvara-reader", "-j8"],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(tree, "zelvara-reader")


def chromium_command(paths, profile):
    executable = shutil.which("chromium")
    if not executable:
        raise RuntimeError("chromium is missing: scripts/install-deps.sh --bench")
    flags = ["--no-sandbox"] if os.geteuid() == 0 else []
    # No GPU compositing, as in the reader; nothing fetched but the pages.
    flags += [f"--user-data-dir={profile}", "--disable-gpu", "--disable-quic", "--no-first-run",
              "--disable-background-networking", "--disable-component-update", "--disable-sync"]
    # Chromium shows the first address's tab: the reader's shown topic goes first.
    ordered = [SHOWN_TOPIC] + [path for path in paths if path != SHOWN_TOPIC]
    return [executable, *flags, *(f"http://{HOST}{path}" for path in ordered)]


def show_run(name, run, result, processes):
    kinds = " ".join(f"{kind} {memory:.0f}/{count}"
                     for kind, (memory, count, _) in sorted(result["kinds"].items()))
    print(f"{name:<9} run {run}: load {result['time']:5.2f} s, shown page painted "
          f"{result['paint']:5.2f} s, first request {result['first']:5.2f} s, "
          f"{result['memory']:6.1f} MiB in {result['processes']} processes, {result['cpu']:.1f} s of CPU "
          f"(MiB/processes: {kinds})", flush=True)
    if result["sharers"]:
        print(f"          ({result['sharers']} browser processes outside the run share its libraries: "
              "its Pss reads low)")
    if processes:
        print("           " + " ".join(result["names"]))


def spread(values):
    return f"{statistics.median(values):6.2f} ({min(values):.2f}-{max(values):.2f})"


def summarise(results):
    medians = {}
    for name, runs in results.items():
        medians[name] = {key: statistics.median(run[key] for run in runs)
                         for key in ("time", "paint", "memory")}
        print(f"{name:<9} median (min-max) of {len(runs)}: load {spread([r['time'] for r in runs])} s, "
              f"shown page painted {spread([r['paint'] for r in runs])} s, "
              f"memory {spread([r['memory'] for r in runs])} MiB, CPU {spread([r['cpu'] for r in runs])} s")
        for kind in sorted({kind for run in runs for kind in run["kinds"]}):
            memory, count, cpu = zip(*(run["kinds"].get(kind, (0.0, 0, 0.0)) for run in runs))
            print(f"          {kind:<8} {spread(memory)} MiB in "
                  f"{statistics.median(count):.0f} ({min(count)}-{max(count)}) processes, "
                  f"CPU {spread(cpu)} s")
    return medians


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--pages", choices=("synthetic", "real"), default="synthetic")
    parser.add_argument("--runs", type=int, default=RUNS)
    parser.add_argument("--reader-only", action="store_true", help="skip chromium")
    parser.add_argument("--reader", help="measure this reader executable instead of building one")
    parser.add_argument("--processes", action="store_true", help="list the processes of each run")
    options = parser.parse_args()

    paths = topic_paths()
    reader = options.reader or build_reader(os.path.abspath(options.build_dir))
    if options.pages == "real":
        pages, asset, description = real_site(paths)
    else:
        pages, asset = synthetic_site(paths)
        description = f"{len(pages)} synthetic pages"
    site = Site(pages, asset)
    server = QuietServer(("127.0.0.1", PORT), handler_for(site))
    threading.Thread(target=server.serve_forever, daemon=True).start()

    programs = {"reader": lambda home: [reader]}
    if not options.reader_only:
        programs["chromium"] = lambda home: chromium_command(paths, f"{home}/profile")
    print(f"{description}; {options.runs} cold runs each, alternating; load average "
          f"{' '.join(f'{value:.1f}' for value in os.getloadavg())} on {os.cpu_count()} cores",
          flush=True)
    results = {name: [] for name in programs}
    try:
        for run in range(1, options.runs + 1):
            # Each program goes first in every other run.
            order = list(programs) if run % 2 else list(reversed(programs))
            for name in order:
                with tempfile.TemporaryDirectory() as home:
                    result = measure(site, programs[name](home), fresh_env(home))
                results[name].append(result)
                show_run(name, run, result, options.processes)
    finally:
        server.shutdown()

    print(f"\nload average at the end {' '.join(f'{value:.1f}' for value in os.getloadavg())}")
    medians = summarise(results)
    if "chromium" not in medians:
        return 0
    target = TARGETS[options.pages]
    ratios = {key: medians["reader"][key] / medians["chromium"][key]
              for key in ("time", "paint", "memory")}
    print(f"ratio reader / chromium on the medians: load {ratios['time']:.3f} "
          f"(target {target['time']} or less), shown page painted {ratios['paint']:.3f}, "
          f"memory {ratios['memory']:.3f} (target {target['memory']} or less)")
    met = ratios["time"] <= target["time"] and ratios["memory"] <= target["memory"]
    print("target met" if met else "target not met")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
