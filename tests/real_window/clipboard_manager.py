#!/usr/bin/python3
"""A minimal X11 clipboard manager (freedesktop ClipboardManager protocol), for tests.

Owns CLIPBOARD_MANAGER. When a program asks it to SAVE_TARGETS, it fetches the program's
CLIPBOARD text as UTF8_STRING, answers the request, takes the CLIPBOARD over and serves the
text from then on. With --multiple it fetches the text through a MULTIPLE request, as some
desktop managers do. Prints "ready" once it owns CLIPBOARD_MANAGER, and "saved N bytes" after
each save. Runs until killed.
"""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

multiple = "--multiple" in sys.argv[1:]
d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
atom = {name: d.intern_atom(name) for name in
        ("CLIPBOARD", "CLIPBOARD_MANAGER", "SAVE_TARGETS", "TARGETS", "MULTIPLE", "ATOM_PAIR",
         "UTF8_STRING", "SAVED", "PAIRS")}
window.set_selection_owner(atom["CLIPBOARD_MANAGER"], X.CurrentTime)
d.flush()
if d.get_selection_owner(atom["CLIPBOARD_MANAGER"]) != window:
    sys.exit("could not own CLIPBOARD_MANAGER")
print("ready", flush=True)

saved = None
pending = None  # the SAVE_TARGETS request being served


def notify(request, prop):
    reply = event.SelectionNotify(time=request.time, requestor=request.requestor,
                                  selection=request.selection, target=request.target,
                                  property=prop)
    request.requestor.send_event(reply)
    d.flush()


def fetched_text(e):
    """The text that the program stored for our conversion, or None."""
    if e.property == X.NONE:
        return None
    if multiple:
        pairs = window.get_full_property(atom["PAIRS"], atom["ATOM_PAIR"])
        if not pairs or list(pairs.value) != [atom["UTF8_STRING"], atom["SAVED"]]:
            return None
    prop = window.get_full_property(atom["SAVED"], X.AnyPropertyType)
    return bytes(prop.value) if prop else None


while True:
    e = d.next_event()
    if e.type == X.SelectionRequest and e.selection == atom["CLIPBOARD_MANAGER"]:
        if e.target == atom["SAVE_TARGETS"]:
            pending = e
            if multiple:
                window.change_property(atom["PAIRS"], atom["ATOM_PAIR"], 32,
                                       [atom["UTF8_STRING"], atom["SAVED"]])
                window.convert_selection(atom["CLIPBOARD"], atom["MULTIPLE"], atom["PAIRS"],
                                         X.CurrentTime)
            else:
                window.convert_selection(atom["CLIPBOARD"], atom["UTF8_STRING"], atom["SAVED"],
                                         X.CurrentTime)
            d.flush()
        else:
            notify(e, X.NONE)
    elif e.type == X.SelectionNotify and e.requestor == window and pending is not None:
        text = fetched_text(e)
        if text is not None:
            saved = text
            window.set_selection_owner(atom["CLIPBOARD"], X.CurrentTime)
            print(f"saved {len(saved)} bytes", flush=True)
        notify(pending, pending.property if text is not None else X.NONE)
        pending = None
    elif e.type == X.SelectionRequest and e.selection == atom["CLIPBOARD"] and saved is not None:
        prop = e.property or e.target
        if e.target == atom["TARGETS"]:
            e.requestor.change_property(prop, Xatom.ATOM, 32, [atom["TARGETS"], atom["UTF8_STRING"]])
        elif e.target == atom["UTF8_STRING"]:
            e.requestor.change_property(prop, atom["UTF8_STRING"], 8, saved)
        else:
            prop = X.NONE
        notify(e, prop)
