// X11: the clipboard manager protocol (freedesktop ClipboardManager), with the text offered as
// single targets and through MULTIPLE, which some managers use. The copied text is taken
// from Qt, which holds it locally, and offered to the manager from a connection and window of
// our own, so that no event of Qt's windows is processed while the program ends.
#include "ui/platform/clipboard_keeper.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// How long the manager may take to fetch the text; a broken one cannot hold the program longer.
constexpr int kManagerTimeLimitMs = 300;

struct ConnectionCloser {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

enum Atom {
  kClipboard,
  kManager,
  kSaveTargets,
  kTargets,
  kMultiple,
  kAtomPair,
  kUtf8String,
  kTextPlainUtf8,
  kAtomCount
};

std::array<xcb_atom_t, kAtomCount> InternAtoms(xcb_connection_t* connection) {
  static constexpr std::array<const char*, kAtomCount> kNames = {
      "CLIPBOARD", "CLIPBOARD_MANAGER", "SAVE_TARGETS", "TARGETS",
      "MULTIPLE",  "ATOM_PAIR",         "UTF8_STRING",  "text/plain;charset=utf-8"};
  std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
  for (int i = 0; i < kAtomCount; ++i) {
    cookies[i] =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(kNames[i])), kNames[i]);
  }
  std::array<xcb_atom_t, kAtomCount> atoms{};
  for (int i = 0; i < kAtomCount; ++i) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
  }
  return atoms;
}

xcb_window_t SelectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
  xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, selection), nullptr);
  const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
  std::free(reply);
  return owner;
}

// Puts one target into a property of the requestor: the list of targets, or the text as UTF-8.
// Text too large for one request (it would need the incremental protocol) is refused rather
// than cut. Gives whether the target was stored.
bool Store(xcb_connection_t* connection, const std::array<xcb_atom_t, kAtomCount>& atoms,
           const QByteArray& text, xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property) {
  const std::size_t longest = std::size_t{xcb_get_maximum_request_length(connection)} * 4 - 64;
  if (target == atoms[kTargets]) {
    const std::array<xcb_atom_t, 4> targets = {atoms[kTargets], atoms[kMultiple],
                                               atoms[kUtf8String], atoms[kTextPlainUtf8]};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                        targets.size(), targets.data());
    return true;
  }
  if ((target == atoms[kUtf8String] || target == atoms[kTextPlainUtf8]) &&
      static_cast<std::size_t>(text.size()) <= longest) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, target, 8,
                        static_cast<uint32_t>(text.size()), text.constData());
    return true;
  }
  return false;
}

// Stores each (target, property) pair that a MULTIPLE request lists in `property`, and marks
// the pairs it could not store with None. Gives whether the list could be read at all.
bool StoreMultiple(xcb_connection_t* connection, const std::array<xcb_atom_t, kAtomCount>& atoms,
                   const QByteArray& text, xcb_window_t requestor, xcb_atom_t property) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, requestor, property, atoms[kAtomPair], 0, 1024),
      nullptr);
  if (!reply || reply->format != 32) {
    std::free(reply);
    return false;
  }
  auto* pairs = static_cast<xcb_atom_t*>(xcb_get_property_value(reply));
  const int count = xcb_get_property_value_length(reply) / 4;
  for (int i = 0; i + 1 < count; i += 2) {
    if (!Store(connection, atoms, text, requestor, pairs[i], pairs[i + 1])) {
      pairs[i + 1] = XCB_ATOM_NONE;
    }
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, atoms[kAtomPair], 32,
                      static_cast<uint32_t>(count), pairs);
  std::free(reply);
  return true;
}

// Answers one request of the manager, a single target or MULTIPLE ones.
void Answer(xcb_connection_t* connection, const std::array<xcb_atom_t, kAtomCount>& atoms,
            const QByteArray& text, const xcb_selection_request_event_t& request) {
  xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
  const bool stored =
      request.target == atoms[kMultiple]
          ? request.property != XCB_ATOM_NONE &&
                StoreMultiple(connection, atoms, text, request.requestor, request.property)
          : Store(connection, atoms, text, request.requestor, request.target, property);
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = stored ? property : xcb_atom_t{XCB_ATOM_NONE};
  xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
  xcb_flush(connection);
}

// Serves the manager's requests until it says it has saved the text, or the time is up.
void WaitForManager(xcb_connection_t* connection, const std::array<xcb_atom_t, kAtomCount>& atoms,
                    const QByteArray& text, xcb_window_t window) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const int type = event->response_type & 0x7f;
      if (type == XCB_SELECTION_REQUEST) {
        Answer(connection, atoms, text, *reinterpret_cast<xcb_selection_request_event_t*>(event));
      }
      const bool saved =
          type == XCB_SELECTION_NOTIFY &&
          reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == window;
      std::free(event);
      if (saved) return;
    }
    const qint64 left = kManagerTimeLimitMs - timer.elapsed();
    if (left <= 0 || xcb_connection_has_error(connection)) return;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&descriptor, 1, static_cast<int>(left));
  }
}

}  // namespace

void KeepClipboard() {
  if (QGuiApplication::platformName() != u"xcb") return;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard()) return;
  const QByteArray text = clipboard->text().toUtf8();  // held by Qt: no round trip

  Connection connection(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection.get())) return;
  const auto atoms = InternAtoms(connection.get());
  if (SelectionOwner(connection.get(), atoms[kManager]) == XCB_WINDOW_NONE) return;

  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
  const xcb_window_t window = xcb_generate_id(connection.get());
  xcb_create_window(connection.get(), XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_set_selection_owner(connection.get(), window, atoms[kClipboard], XCB_CURRENT_TIME);
  if (SelectionOwner(connection.get(), atoms[kClipboard]) != window) return;
  xcb_convert_selection(connection.get(), window, atoms[kManager], atoms[kSaveTargets],
                        XCB_ATOM_NONE, XCB_CURRENT_TIME);
  xcb_flush(connection.get());
  WaitForManager(connection.get(), atoms, text, window);
}

}  // namespace platform
