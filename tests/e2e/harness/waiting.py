"""Waiting for conditions with a deadline instead of sleeping for a guess."""
import time


def wait_until(condition, timeout, what, interval=0.05):
    """Returns condition's first true value; fails naming what (a text or a callable giving
    one) when the deadline passes."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for "
                                 f"{what() if callable(what) else what}")
        time.sleep(interval)
