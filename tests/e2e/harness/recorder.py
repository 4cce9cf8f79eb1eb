"""The desktop handler of the tests: whatever the program opens through the desktop lands in a
log instead of a browser. Usage: recorder.py LOG [ARGUMENT...]"""
import json
import os
import sys


def main():
    log, arguments = sys.argv[1], sys.argv[2:]
    line = json.dumps({"argv": arguments, "pid": os.getpid()}, ensure_ascii=False) + "\n"
    # One write of one line in append mode, so that records of handlers started together
    # never interleave.
    fd = os.open(log, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o600)
    try:
        os.write(fd, line.encode("utf-8"))
    finally:
        os.close(fd)


if __name__ == "__main__":
    main()
