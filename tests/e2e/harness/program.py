"""Starting the reader on the test desktop, watching its processes, and seeing it end."""
import os
import pathlib
import signal
import subprocess
import threading
import time

from . import compositor, xwindow

TITLE = "Zelvara网农业技术阅读工具"
WEBKIT_NAMES = ("WebKitWebProces", "WebKitNetworkPr", "WebKitGPUProces")  # /proc comm is cut at 15


def program_path():
    """The test build of the reader, named by CMake; None when it has not been built."""
    path = os.environ.get("ZELVARA_E2E_PROGRAM")
    return pathlib.Path(path) if path and os.access(path, os.X_OK) else None


def _process_table():
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            stat = pathlib.Path(f"/proc/{entry}/stat").read_text()
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        parent = int(stat[stat.rindex(")") + 2:].split()[1])
        table[int(entry)] = (parent, name)
    return table


def descendants(pid):
    """(pid, name) of every living process below pid."""
    table = _process_table()
    children = {}
    for child, (parent, _) in table.items():
        children.setdefault(parent, []).append(child)
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append((child, table[child][1]))
            todo.append(child)
    return found


def _alive_as(pid, name):
    try:
        stat = pathlib.Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return False
    return stat[stat.index("(") + 1:stat.rindex(")")] == name and ") Z " not in stat


class Reader:
    """One run of the program. Every WebKit process that ever runs under it is noted, so that
    the test can see each of them gone once the program has ended."""

    def __init__(self, program, desktop, arguments=()):
        self.desktop = desktop
        self._stdout = open(desktop.root / "reader.out", "wb")
        self._stderr = open(desktop.root / "reader.err", "wb")
        self.process = subprocess.Popen(
            [str(program), *arguments], cwd=desktop.work_dir, env=desktop.environment(),
            stdin=subprocess.DEVNULL, stdout=self._stdout, stderr=self._stderr,
            start_new_session=True)
        self.webkit_seen = set()
        self._watching = threading.Event()
        self._watcher = threading.Thread(target=self._watch, daemon=True)
        self._watcher.start()

    def _watch(self):
        while not self._watching.wait(0.1):
            self._note_webkit()

    def _note_webkit(self):
        for pid, name in descendants(self.process.pid):
            if name in WEBKIT_NAMES:
                self.webkit_seen.add((pid, name))

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait_window(self, timeout=30):
        if compositor.in_use():
            return compositor.wait_window(timeout)
        window = xwindow.wait_window(self.pid, timeout=timeout, title=TITLE)
        return xwindow.Window(window)

    def wait_exit(self, timeout=20):
        try:
            status = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s") from None
        self._watching.set()
        return status

    def output(self):
        self._stderr.flush()
        return (self.desktop.root / "reader.err").read_text("utf-8", "replace")

    def webkit_left(self, grace=5):
        """WebKit processes of this run still alive once the program has ended, after a short
        grace for them to see their connection gone."""
        self._note_webkit()
        deadline = time.monotonic() + grace
        while True:
            left = sorted(p for p in self.webkit_seen if _alive_as(*p))
            if not left or time.monotonic() >= deadline:
                return left
            time.sleep(0.1)

    def stop(self):
        """Ends a run the test left behind: the program's own session and nothing else."""
        self._watching.set()
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
        for pid, name in self.webkit_seen:
            if _alive_as(pid, name):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        self._stdout.close()
        self._stderr.close()
