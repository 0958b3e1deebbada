#!/usr/bin/python3
"""Watches how a top-level window ends, for tests: taken down by its program, or with it.

Usage: window_end.py WINDOW. Prints "ready" once it watches, then a line for each end of the
window as the X server reports it, in the server's order, and exits after "destroyed":

  withdrawn   the window's program withdrew it: the UnmapNotify that the ICCCM has a client
              send to the root window when it takes its own window down (a program that ends
              sends none: the server destroys its windows);
  unmapped    the window was unmapped, by whomever;
  destroyed   the window was destroyed.

Written against Debian's python3-xlib.
"""
import sys

from Xlib import X, display

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1], 0))
window.change_attributes(event_mask=X.StructureNotifyMask)
d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
d.sync()
print("ready", flush=True)
while True:
    e = d.next_event()
    if getattr(e, "window", None) is None or e.window.id != window.id:
        continue
    if e.type == X.UnmapNotify:
        print("withdrawn" if e.send_event else "unmapped", flush=True)
    elif e.type == X.DestroyNotify:
        print("destroyed", flush=True)
        break
