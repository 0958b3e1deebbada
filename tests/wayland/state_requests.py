#!/usr/bin/python3
"""Prints what X clients ask the window manager about a window's _NET_WM_STATE.

An EWMH client changes the state of a mapped window by a ClientMessage to the root window,
which the X server delivers to every client that selected there one of the masks it was sent
with (Qt sends it with StructureNotify, others with SubstructureNotify), this one included,
whether or not a window manager then does what was asked. Prints "watching" once it
listens, then one line per request, "WINDOW ACTION STATE...", with the window in hex and the
action add, remove or toggle. Runs until killed.
"""
from Xlib import X, display

d = display.Display()
root = d.screen().root
root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
wm_state = d.intern_atom("_NET_WM_STATE")
actions = {0: "remove", 1: "add", 2: "toggle"}
d.sync()
print("watching", flush=True)
while True:
    e = d.next_event()
    if e.type != X.ClientMessage or e.client_type != wm_state:
        continue
    _, data = e.data
    states = [d.get_atom_name(atom) for atom in data[1:3] if atom]
    print(f"{e.window.id:#x} {actions.get(data[0], data[0])} {' '.join(states)}", flush=True)
