"""Tools for driving the real reader on a virtual display: a local web server, a recording
desktop handler, X window inspection and input, screenshots, and the program's process."""
