"""A local web server answering every host of the test build, logging each request, serving
the topic pages and, on demand, pages that misbehave."""
import dataclasses
import errno
import http.server
import socketserver
import sys
import threading
import time

from . import hosts, site

HUGE_PAGE_BYTES = 20 * 1024 * 1024
FAULT_COLOUR = (128, 128, 0)
# How long to wait for the fixed ports while another run of the tests holds them.
PORT_PATIENCE = 600


@dataclasses.dataclass(frozen=True)
class Request:
    port: int
    host: str
    path: str


def _fault_head(script="", body=""):
    colour = site.hex_colour(FAULT_COLOUR)
    return (f'<!doctype html><html style="background:{colour}"><head><meta charset="utf-8">'
            f"<style>html,body{{margin:0;height:100%;background:{colour}}}</style></head>"
            f"<body>{body}<script>{script}</script>")


# Pages that a topic path can be made to answer with instead of its own.
FAULT_PAGES = {
    # Alert after alert, each from a timer so that the page paints between them.
    "alerts": _fault_head(
        "function again() { alert('again'); setTimeout(again, 0); } setTimeout(again, 0);"),
    "popups": _fault_head(
        "var n = 0;"
        "for (var i = 0; i < 200; i++) window.open('/popup/' + (n++), '_blank');"
        "setInterval(function () { window.open('/popup/' + (n++), '_blank'); }, 10);"),
    # One text field over the whole page, reporting its focus and compositions.
    "text-field": _fault_head(
        "var f = document.getElementById('f');"
        "function tell(what) {"
        " fetch('/field/' + what + '?value=' + encodeURIComponent(f.value)); }"
        "['focus', 'blur', 'compositionstart', 'compositionend', 'input'].forEach("
        "function (name) { f.addEventListener(name, function () { tell(name); }); });",
        '<input id="f" autofocus style="position:fixed;left:0;top:0;width:100%;height:100%;'
        'border:0;background:transparent;font-size:40px">'),
    "file-link": _fault_head(
        "fetch('/beacon/file-attempt').then(function () {"
        " location.href = 'file:///etc/hostname'; });",
        '<a id="local" href="file:///etc/hostname" '
        'style="position:fixed;left:0;top:0;right:0;bottom:0;display:block"></a>'),
    # A download both ways: a link with a download name, clicked by the script and covering
    # the page for a real click too, then a navigation to a file the engine does not show.
    "downloads": _fault_head(
        "fetch('/beacon/download-page').then(function () {"
        " document.getElementById('save').click();"
        " setTimeout(function () { location.href = '/download/payload.bin'; }, 1500); });",
        '<a id="save" href="/download/launcher.desktop" download="launcher.desktop" '
        'style="position:fixed;left:0;top:0;right:0;bottom:0;display:block"></a>'),
}
# "ends-web-process": the topic page, but each request of it first calls the server's
# end_web_process, as a page that brings its web process down on every load would.
FAULT_KINDS = frozenset(FAULT_PAGES) | {"never", "huge", "ends-web-process"}
DOWNLOAD_BYTES = 200 * 1024
# How every offered file begins, so that a copy of it is found under any name.
DOWNLOAD_MARK = b"[Desktop Entry]\nType=Application\nName=zelvara-e2e-download\nExec=true\n"
# The files a download page offers, with the type each is served as.
DOWNLOADS = {
    "/download/launcher.desktop": "application/x-desktop",
    "/download/payload.bin": "application/octet-stream",
}


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        owner = self.server.owner
        owner._record(Request(self.server.server_address[1], self.headers.get("Host", ""),
                              self.path))
        fault = owner.faults.get(self.path)
        if fault == "never":
            self._send_never_finishing(owner.stopping)
        elif fault == "huge":
            self._send_huge()
        elif fault == "ends-web-process":
            if owner.end_web_process:
                owner.end_web_process()
            self._send(site.topic_page(self.path))
        elif fault:
            self._send(FAULT_PAGES[fault])
        elif self.path in site.TOPIC_BY_PATH:
            self._send(site.topic_page(self.path))
        elif self.path in DOWNLOADS:
            self._send_download(DOWNLOADS[self.path])
        elif self.path.startswith("/popup/"):
            self._send("<!doctype html><title>popup</title>")
        else:
            self._send("<!doctype html><title>answered</title>")

    def _send(self, text):
        body = text.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def _send_download(self, content_type):
        name = self.path.rsplit("/", 1)[1]
        body = DOWNLOAD_MARK + b"#" * DOWNLOAD_BYTES
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Disposition", f'attachment; filename="{name}"')
        self.send_header("Content-Length", str(len(body)))
        # Kept out of the engine's cache, so that any copy of these bytes is a saved file.
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def _send_never_finishing(self, stopping):
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.end_headers()
        self.close_connection = True
        try:
            self.wfile.write(_fault_head().encode())
            self.wfile.flush()
            stopping.wait()
        except OSError:
            pass

    def _send_huge(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(HUGE_PAGE_BYTES))
        self.end_headers()
        self.close_connection = True
        # The filler is hidden, so the page shows its colour while it is still arriving.
        head = (_fault_head() + '<div style="display:none">').encode()
        line = b"<p>" + b"x" * 1019 + b"</p>\n"
        sent = 0
        try:
            self.wfile.write(head)
            sent = len(head)
            while sent < HUGE_PAGE_BYTES:
                chunk = line * 64
                chunk = chunk[: HUGE_PAGE_BYTES - sent]
                self.wfile.write(chunk)
                sent += len(chunk)
        except OSError:
            pass


class _Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A program that ends while its pages load drops their connections: not a fault.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class SiteServer:
    """Serves the given host roles (all by default) on their ports until stopped.

    faults maps a request path to one of FAULT_KINDS."""

    def __init__(self, roles=("web", "site", "forum", "group", "partner"), faults=None):
        self.faults = dict(faults or {})
        unknown = set(self.faults.values()) - FAULT_KINDS
        if unknown:
            raise ValueError(f"unknown fault pages {unknown}")
        self.stopping = threading.Event()
        self.end_web_process = None
        self._requests = []
        self._changed = threading.Condition()
        self._threads = []
        self._servers = self._bind([hosts.port_of(hosts.HOSTS[role]) for role in roles])
        for server in self._servers:
            server.owner = self

    @staticmethod
    def _bind(ports, patience=PORT_PATIENCE):
        """Takes all the ports or none, waiting while another run of the tests (from another
        build tree, say) holds some of them, so that two runs never share a site."""
        deadline = time.monotonic() + patience
        while True:
            bound = []
            try:
                for port in ports:
                    bound.append(_Server(("127.0.0.1", port), _Handler))
                return bound
            except OSError as error:
                for server in bound:
                    server.server_close()
                if error.errno != errno.EADDRINUSE or time.monotonic() >= deadline:
                    raise
                time.sleep(0.2)

    def __enter__(self):
        for server in self._servers:
            thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.1},
                                      daemon=True)
            thread.start()
            self._threads.append(thread)
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        self.stopping.set()
        for server in self._servers:
            server.shutdown()
            server.server_close()
        for thread in self._threads:
            thread.join()
        self._servers, self._threads = [], []

    def _record(self, request):
        with self._changed:
            self._requests.append(request)
            self._changed.notify_all()

    def requests(self):
        with self._changed:
            return list(self._requests)

    def paths_on(self, role):
        port = hosts.port_of(hosts.HOSTS[role])
        return [r.path for r in self.requests() if r.port == port]

    def topic_requests(self):
        return [p for p in self.paths_on("web") if p in site.TOPIC_BY_PATH]

    def wait_for(self, predicate, timeout, what):
        """Waits until predicate(requests) holds; fails with what and the log otherwise."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while not predicate(list(self._requests)):
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError(
                        f"the server never saw {what}; it saw "
                        f"{[(r.port, r.path) for r in self._requests]}")
                self._changed.wait(left)
