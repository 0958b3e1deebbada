#!/usr/bin/python3
"""A minimal X11 clipboard manager (freedesktop ClipboardManager protocol), for tests.

Usage: clipboard_manager.py MODE, where MODE says how it serves a program's SAVE_TARGETS:

  single          fetches the program's CLIPBOARD text as UTF8_STRING;
  multiple        fetches TARGETS, TIMESTAMP and the text in one MULTIPLE request, its pair
                  list typed ATOM_PAIR as the ICCCM says, and checks that TARGETS lists
                  TIMESTAMP and that TIMESTAMP is answered;
  multiple-atom   the same with the pair list typed ATOM, as some clients write it;
  multiple-empty  sends a MULTIPLE request whose list holds no pair, which must be refused;
  silent          owns CLIPBOARD_MANAGER and never answers;
  grab            never answers either, and once armed by SIGUSR1, grabs the X server when the
                  next input-only window is created (the one the program makes for the
                  hand-over; the window manager's are not), prints "grabbed", and holds the
                  grab for 10 s: every round trip of another client waits meanwhile.

After a save it takes the CLIPBOARD over and serves the text from then on. Prints "ready" once
it owns CLIPBOARD_MANAGER, "saved N bytes" after each save, "answered at T" once it has answered the
program's request to save (the save done or refused), "asked at T" when a silent or grabbing manager is asked to save, "grabbed at T" when
the grab begins (T: seconds since the epoch, as the shell's EPOCHREALTIME), "refused" when the
program refused a conversion, and "bad reply: WHY" when the program answered wrongly. Runs until
killed.
"""
import signal
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

mode = sys.argv[1]
d = display.Display()
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
atom = {name: d.intern_atom(name) for name in
        ("CLIPBOARD", "CLIPBOARD_MANAGER", "SAVE_TARGETS", "TARGETS", "MULTIPLE", "ATOM_PAIR",
         "TIMESTAMP", "UTF8_STRING", "SAVED", "PAIRS", "GOT_TARGETS", "GOT_TIMESTAMP")}
window.set_selection_owner(atom["CLIPBOARD_MANAGER"], X.CurrentTime)
d.flush()
if d.get_selection_owner(atom["CLIPBOARD_MANAGER"]) != window:
    sys.exit("could not own CLIPBOARD_MANAGER")
armed = False
if mode == "grab":
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    signal.signal(signal.SIGUSR1, lambda *_: globals().update(armed=True))
d.flush()
print("ready", flush=True)

PAIRS = {
    "multiple": [atom["TARGETS"], atom["GOT_TARGETS"], atom["TIMESTAMP"], atom["GOT_TIMESTAMP"],
                 atom["UTF8_STRING"], atom["SAVED"]],
    "multiple-atom": [atom["UTF8_STRING"], atom["SAVED"]],
    "multiple-empty": [],
}
saved = None
pending = None  # the SAVE_TARGETS request being served


def notify(request, prop):
    reply = event.SelectionNotify(time=request.time, requestor=request.requestor,
                                  selection=request.selection, target=request.target,
                                  property=prop)
    request.requestor.send_event(reply)
    d.flush()


def property_value(name):
    prop = window.get_full_property(atom[name], X.AnyPropertyType)
    return (prop.property_type, list(prop.value) if prop.format == 32 else bytes(prop.value)) \
        if prop else (X.NONE, None)


def fetched_text(e):
    """The text that the program stored for our conversion, or None with the reason printed."""
    if e.property == X.NONE:
        print("refused", flush=True)
        return None
    if mode in PAIRS:
        _, pairs = property_value("PAIRS")
        if pairs != PAIRS[mode]:
            print(f"bad reply: pairs {pairs}, asked for {PAIRS[mode]}", flush=True)
            return None
        if mode == "multiple":
            targets_type, targets = property_value("GOT_TARGETS")
            if targets_type != Xatom.ATOM or atom["TIMESTAMP"] not in targets:
                print(f"bad reply: TARGETS {targets} without TIMESTAMP", flush=True)
                return None
            time_type, time = property_value("GOT_TIMESTAMP")
            if time_type != Xatom.INTEGER or not time or time[0] == 0:
                print(f"bad reply: TIMESTAMP {time}", flush=True)
                return None
    _, text = property_value("SAVED")
    if text is None:
        print("bad reply: success without the text", flush=True)
    return text


while True:
    e = d.next_event()
    if (mode == "grab" and armed and e.type == X.CreateNotify
            and e.window.get_attributes().win_class == X.InputOnly):
        d.grab_server()
        d.sync()
        print(f"grabbed at {time.time():.6f}", flush=True)
        time.sleep(10)
        d.ungrab_server()
        d.sync()
        armed = False
    if mode in ("silent", "grab"):
        if (e.type == X.SelectionRequest and e.selection == atom["CLIPBOARD_MANAGER"]
                and e.target == atom["SAVE_TARGETS"]):
            print(f"asked at {time.time():.6f}", flush=True)
        continue
    if e.type == X.SelectionRequest and e.selection == atom["CLIPBOARD_MANAGER"]:
        if e.target == atom["SAVE_TARGETS"]:
            pending = e
            if mode in PAIRS:
                pair_type = Xatom.ATOM if mode == "multiple-atom" else atom["ATOM_PAIR"]
                window.change_property(atom["PAIRS"], pair_type, 32, PAIRS[mode])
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
        answered = time.time()  # before the answer: the program may end before the next line
        notify(pending, pending.property if text is not None else X.NONE)
        print(f"answered at {answered:.6f}", flush=True)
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
