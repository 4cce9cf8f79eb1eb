"""The hosts the test build of the reader is packed with, read from the same table CMake uses."""
import pathlib

_TABLE = pathlib.Path(__file__).resolve().parent.parent / "test_hosts.txt"


def _read_table():
    hosts = {}
    for line in _TABLE.read_text(encoding="ascii").splitlines():
        if line.strip():
            role, host = line.split()
            hosts[role] = host
    return hosts


HOSTS = _read_table()
WEB, SITE, FORUM, GROUP, PARTNER = (HOSTS[r] for r in ("web", "site", "forum", "group", "partner"))


def port_of(host):
    return int(host.rsplit(":", 1)[1])


HOME_PAGE = "http://" + SITE
