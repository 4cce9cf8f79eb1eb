"""Running the desktop's command-line tools, each with a deadline: a tool that hangs on a
display that stopped answering fails its test instead of stalling the whole run."""
import subprocess

TOOL_TIMEOUT = 30  # seconds; the --sync waits of xdotool included, under a sanitizer build too


def run(*command, check=True, timeout=TOOL_TIMEOUT, text=True):
    """The tool's standard output; fails when it runs past its deadline, or, with check, when
    it ends with another status than 0."""
    try:
        result = subprocess.run(command, capture_output=True, text=text, check=False,
                                timeout=timeout)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"{' '.join(command)} did not end within {timeout} s") from None
    if check and result.returncode != 0:
        stderr = result.stderr if text else result.stderr.decode("utf-8", "replace")
        raise AssertionError(f"{' '.join(command)} failed ({result.returncode}): "
                             f"{stderr.strip()}")
    return result.stdout
