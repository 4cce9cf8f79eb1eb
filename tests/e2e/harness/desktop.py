"""A private desktop for one run of the program: XDG folders of its own, and the recorder as
the default application for web addresses and HTML files."""
import json
import os
import pathlib
import shlex
import stat
import sys
import tempfile
import time

from . import waiting

HANDLER_ID = "zelvara-e2e-recorder.desktop"
HANDLED_TYPES = ("x-scheme-handler/http", "x-scheme-handler/https", "text/html")
_RECORDER = pathlib.Path(__file__).resolve().parent / "recorder.py"


class Desktop:
    def __init__(self):
        self._scratch = tempfile.TemporaryDirectory(prefix="zelvara-e2e-")
        root = pathlib.Path(self._scratch.name)
        self.root = root
        self.work_dir = root / "work"
        self.log = root / "opened.jsonl"
        self.dirs = {name: root / name for name in ("cache", "data", "config", "runtime")}
        for folder in (self.work_dir, *self.dirs.values()):
            folder.mkdir(mode=0o700)
        self._reach_compositor()
        self._install_recorder()

    def _reach_compositor(self):
        # A Wayland compositor's socket lies in the runtime folder, which is the program's own
        # here; the web processes' sandbox looks for it there too.
        socket = os.environ.get("WAYLAND_DISPLAY")
        runtime = os.environ.get("XDG_RUNTIME_DIR")
        if socket and runtime and not os.path.isabs(socket):
            (self.dirs["runtime"] / socket).symlink_to(pathlib.Path(runtime) / socket)

    def _install_recorder(self):
        # A launcher with the log baked in: the fallback road cuts the command line at its
        # placeholder, so nothing may follow it there.
        launcher = self.root / "recorder"
        launcher.write_text(
            f"#!/bin/sh\nexec {shlex.quote(sys.executable)} {shlex.quote(str(_RECORDER))} "
            f"{shlex.quote(str(self.log))} \"$@\"\n")
        launcher.chmod(launcher.stat().st_mode | stat.S_IXUSR)
        applications = self.dirs["data"] / "applications"
        applications.mkdir()
        (applications / HANDLER_ID).write_text(
            "[Desktop Entry]\nType=Application\nName=Address recorder\n"
            f"Exec={launcher} %u\nMimeType={';'.join(HANDLED_TYPES)};\nNoDisplay=true\n")
        defaults = "".join(f"{kind}={HANDLER_ID}\n" for kind in HANDLED_TYPES)
        (self.dirs["config"] / "mimeapps.list").write_text(
            f"[Default Applications]\n{defaults}\n[Added Associations]\n{defaults}")

    def environment(self, base=None):
        env = dict(os.environ if base is None else base)
        env.update({
            "XDG_CACHE_HOME": str(self.dirs["cache"]),
            "XDG_DATA_HOME": str(self.dirs["data"]),
            "XDG_CONFIG_HOME": str(self.dirs["config"]),
            "XDG_RUNTIME_DIR": str(self.dirs["runtime"]),
            # No GVfs daemon may answer for the desktop: every open stays on the local road.
            "GIO_USE_VFS": "local",
        })
        return env

    def opened(self):
        """The argument lists the recorder was started with, in the order they arrived."""
        if not self.log.exists():
            return []
        return [json.loads(line)["argv"] for line in self.log.read_text("utf-8").splitlines()]

    def wait_opened(self, count, timeout=10):
        waiting.wait_until(lambda: len(self.opened()) >= count, timeout,
                           lambda: f"{count} opened addresses; the recorder has {self.opened()}")
        return self.opened()

    def settled_opened(self, settle=0.5):
        """The records once no new one has come for a moment (a handler may start late)."""
        seen = self.opened()
        while True:
            time.sleep(settle)
            now = self.opened()
            if now == seen:
                return now
            seen = now

    def close(self):
        self._scratch.cleanup()
