// Keeps what the user copied after the program ends: X11 loses a selection with its owner.
#include "ui/platform/clipboard_keeper.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>  // xcb_poll_for_reply

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include <X11/Xlib.h>  // after Qt's headers: its macros (None, Bool, ...) would clash with them

namespace platform {
namespace {

// The whole hand-over, connecting included, ends this long after it starts at the latest; then
// the program ends as it does without a manager. The README states it.
constexpr std::chrono::milliseconds kHandOverDeadline{500};

enum Atom {
  kClipboard,
  kManager,
  kSaveTargets,
  kTargets,
  kMultiple,
  kTimestamp,
  kUtf8String,
  kTextPlainUtf8,
  kAtomCount
};
using Atoms = std::array<xcb_atom_t, kAtomCount>;

using Deadline = std::chrono::steady_clock::time_point;

// The window ids of Qt's connection, of which one owns the selections that Qt holds.
struct QtWindows {
  uint32_t base = 0;
  uint32_t mask = 0;
  bool Has(xcb_window_t window) const { return (window & ~mask) == base; }
};

// What the hand-over needs, taken from Qt on the GUI thread before it starts.
struct HandOver {
  std::string display_name;  // the display that Qt's own connection opened
  QtWindows qt_windows;
  std::string text;

  std::mutex mutex;
  std::condition_variable finished_changed;
  bool finished = false;
};

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Owned(Reply* reply) {
  return ReplyPtr<Reply>(reply, &std::free);
}

struct ConnectionCloser {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

Atoms InternAtoms(xcb_connection_t* connection) {
  static constexpr std::array<const char*, kAtomCount> kNames = {
      "CLIPBOARD", "CLIPBOARD_MANAGER", "SAVE_TARGETS", "TARGETS",
      "MULTIPLE",  "TIMESTAMP",         "UTF8_STRING",  "text/plain;charset=utf-8"};
  std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
  for (int i = 0; i < kAtomCount; ++i) {
    cookies[i] =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(kNames[i])), kNames[i]);
  }
  Atoms atoms{};
  for (int i = 0; i < kAtomCount; ++i) {
    const auto reply = Owned(xcb_intern_atom_reply(connection, cookies[i], nullptr));
    atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  return atoms;
}

// The reply to request `sequence` on a connection whose events another thread reads (Qt's), or
// null once the deadline has passed; the reply is then discarded when it comes.
template <typename Reply>
ReplyPtr<Reply> ReplyBy(xcb_connection_t* connection, unsigned int sequence, Deadline deadline) {
  for (;;) {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(connection, sequence, &reply, &error)) {
      std::free(error);
      return Owned(static_cast<Reply*>(reply));
    }
    if (xcb_connection_has_error(connection) || std::chrono::steady_clock::now() >= deadline) {
      xcb_discard_reply(connection, sequence);
      return Owned<Reply>(nullptr);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Whether, by Qt's connection, a clipboard manager runs and a window of Qt's still owns the
// CLIPBOARD; false where the server has not answered by the deadline. Qt learns of a newer owner
// only when it handles the SelectionClear, which may still wait in its queue.
bool ManagerRunsAndQtOwnsClipboard(xcb_connection_t* qt, const QtWindows& qt_windows,
                                   Deadline deadline) {
  static constexpr std::array<std::string_view, 2> kNames = {"CLIPBOARD", "CLIPBOARD_MANAGER"};
  std::array<xcb_intern_atom_cookie_t, 2> atom_cookies{};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    atom_cookies[i] =
        xcb_intern_atom(qt, 1, static_cast<uint16_t>(kNames[i].size()), kNames[i].data());
  }
  xcb_flush(qt);
  std::array<xcb_get_selection_owner_cookie_t, 2> owner_cookies{};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const auto atom = ReplyBy<xcb_intern_atom_reply_t>(qt, atom_cookies[i].sequence, deadline);
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    owner_cookies[i] = xcb_get_selection_owner(qt, atom->atom);
  }
  xcb_flush(qt);
  std::array<xcb_window_t, 2> owners{};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const auto owner =
        ReplyBy<xcb_get_selection_owner_reply_t>(qt, owner_cookies[i].sequence, deadline);
    if (!owner) return false;
    owners[i] = owner->owner;
  }
  return qt_windows.Has(owners[0]) && owners[1] != XCB_WINDOW_NONE;
}

xcb_window_t SelectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
  const auto reply = Owned(xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, selection), nullptr));
  return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

// The server's current time, as the ICCCM asks instead of CurrentTime: an empty append to a
// property of our window, whose PropertyNotify carries the time. 0 if the connection fails.
xcb_timestamp_t ServerTime(xcb_connection_t* connection, xcb_window_t window) {
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                      8, 0, nullptr);
  xcb_flush(connection);
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const auto owned = Owned(event);
    if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
      return reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
    }
  }
  return 0;
}

// The selection owner that the hand-over serves from: the text, the atoms, and the time at
// which it took the selection.
struct Owner {
  xcb_connection_t* connection;
  const Atoms& atoms;
  const std::string& text;
  xcb_timestamp_t since;
};

// Puts one target into a property of the requestor: the list of targets, the time of taking
// the selection, or the text as UTF-8. Text too large for one request (it would need the
// incremental protocol) is refused rather than cut. Gives whether the target was stored.
bool Store(const Owner& owner, xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property) {
  const Atoms& atoms = owner.atoms;
  if (target == atoms[kTargets]) {
    const std::array<xcb_atom_t, 5> targets = {atoms[kTargets], atoms[kMultiple],
                                               atoms[kTimestamp], atoms[kUtf8String],
                                               atoms[kTextPlainUtf8]};
    xcb_change_property(owner.connection, XCB_PROP_MODE_REPLACE, requestor, property,
                        XCB_ATOM_ATOM, 32, targets.size(), targets.data());
    return true;
  }
  if (target == atoms[kTimestamp]) {
    xcb_change_property(owner.connection, XCB_PROP_MODE_REPLACE, requestor, property,
                        XCB_ATOM_INTEGER, 32, 1, &owner.since);
    return true;
  }
  const std::size_t longest =
      std::size_t{xcb_get_maximum_request_length(owner.connection)} * 4 - 64;
  if ((target == atoms[kUtf8String] || target == atoms[kTextPlainUtf8]) &&
      owner.text.size() <= longest) {
    xcb_change_property(owner.connection, XCB_PROP_MODE_REPLACE, requestor, property, target, 8,
                        static_cast<uint32_t>(owner.text.size()), owner.text.data());
    return true;
  }
  return false;
}

// Stores each (target, property) pair that a MULTIPLE request lists in `property`, whatever
// type the list was given (ATOM_PAIR by the ICCCM, ATOM by some clients), and marks the pairs
// it could not store with None. Gives false, so that the request is refused, when the list
// holds no pair at all.
bool StoreMultiple(const Owner& owner, xcb_window_t requestor, xcb_atom_t property) {
  const auto reply = Owned(xcb_get_property_reply(
      owner.connection,
      xcb_get_property(owner.connection, 0, requestor, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                       1 << 16),
      nullptr));
  if (!reply || reply->format != 32) return false;
  auto* pairs = static_cast<xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4 / 2 * 2;
  if (count == 0) return false;
  for (int i = 0; i < count; i += 2) {
    if (!Store(owner, requestor, pairs[i], pairs[i + 1])) pairs[i + 1] = XCB_ATOM_NONE;
  }
  xcb_change_property(owner.connection, XCB_PROP_MODE_REPLACE, requestor, property, reply->type,
                      32, static_cast<uint32_t>(count), pairs);
  return true;
}

// Answers one request for the selection, a single target or MULTIPLE ones. A request for
// another selection, or one made before we took the selection, is refused.
void Answer(const Owner& owner, const xcb_selection_request_event_t& request) {
  const Atoms& atoms = owner.atoms;
  const xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
  const bool ours = request.selection == atoms[kClipboard] &&
                    (request.time == XCB_CURRENT_TIME || request.time >= owner.since);
  const bool stored =
      ours && (request.target == atoms[kMultiple]
                   ? request.property != XCB_ATOM_NONE &&
                         StoreMultiple(owner, request.requestor, request.property)
                   : Store(owner, request.requestor, request.target, property));
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = stored ? property : xcb_atom_t{XCB_ATOM_NONE};
  xcb_send_event(owner.connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
  xcb_flush(owner.connection);
}

// Takes the CLIPBOARD over from Qt's window, asks the manager to save it, and serves the
// manager's requests until it says it is done. Gives up, taking nothing, where no manager runs
// or where another program owns the CLIPBOARD by now.
void HandOverToManager(const HandOver& job) {
  Connection connection(xcb_connect(job.display_name.c_str(), nullptr));
  xcb_connection_t* const c = connection.get();
  if (xcb_connection_has_error(c)) return;
  const Atoms atoms = InternAtoms(c);
  if (SelectionOwner(c, atoms[kManager]) == XCB_WINDOW_NONE) return;

  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  const xcb_timestamp_t now = ServerTime(c, window);
  if (now == 0) return;
  // Only a text that a window of Qt's connection still owns is ours to hand over; taking the
  // selection at `now` fails on the server too if anyone took it after that.
  if (!job.qt_windows.Has(SelectionOwner(c, atoms[kClipboard]))) return;
  xcb_set_selection_owner(c, window, atoms[kClipboard], now);
  if (SelectionOwner(c, atoms[kClipboard]) != window) return;

  xcb_convert_selection(c, window, atoms[kManager], atoms[kSaveTargets], XCB_ATOM_NONE, now);
  xcb_flush(c);
  const Owner owner{c, atoms, job.text, now};
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    const auto owned = Owned(event);
    const int type = event->response_type & 0x7f;
    if (type == XCB_SELECTION_REQUEST) {
      Answer(owner, *reinterpret_cast<xcb_selection_request_event_t*>(event));
    } else if (type == XCB_SELECTION_NOTIFY) {
      const auto& notify = *reinterpret_cast<xcb_selection_notify_event_t*>(event);
      if (notify.requestor == window && notify.selection == atoms[kManager]) return;
    }
  }
}

// The text that the program last put on the CLIPBOARD, while Qt still holds it; empty otherwise.
QString& CopiedText() {
  static QString text;
  return text;
}

// Keeps each text the program copies, as Qt takes the CLIPBOARD for it: Qt answers from the data
// it holds, after a round trip that no deadline waits on while the program runs.
void KeepCopiedTexts() {
  if (QGuiApplication::platformName() != u"xcb") return;
  QClipboard* const clipboard = QGuiApplication::clipboard();
  QObject::connect(clipboard, &QClipboard::changed, clipboard, [clipboard](QClipboard::Mode mode) {
    if (mode != QClipboard::Clipboard) return;
    CopiedText() = clipboard->ownsClipboard() ? clipboard->text() : QString();
  });
}

}  // namespace

// Before any window exists, so that no copy goes unseen.
Q_COREAPP_STARTUP_FUNCTION(KeepCopiedTexts)

void KeepClipboard() {
  const auto deadline = std::chrono::steady_clock::now() + kHandOverDeadline;
  if (QGuiApplication::platformName() != u"xcb") return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->display() || !x11->connection()) return;
  QClipboard& clipboard = *QGuiApplication::clipboard();
  if (!clipboard.ownsClipboard()) return;  // known to Qt without asking X

  auto job = std::make_shared<HandOver>();
  const xcb_setup_t* qt_setup = xcb_get_setup(x11->connection());
  job->qt_windows = {qt_setup->resource_id_base, qt_setup->resource_id_mask};
  if (!ManagerRunsAndQtOwnsClipboard(x11->connection(), job->qt_windows, deadline)) return;
  // Kept when copied: no request to the X server, which may answer none by now.
  job->text = CopiedText().toStdString();
  job->display_name = DisplayString(x11->display());
  try {
    // Left running at the deadline: it owns its data, and the process ends around it.
    std::thread([job] {
      HandOverToManager(*job);
      const std::lock_guard lock(job->mutex);
      job->finished = true;
      job->finished_changed.notify_one();
    }).detach();
  } catch (const std::system_error&) {
    return;  // no thread to be had: the end stays immediate, as without a manager
  }
  std::unique_lock lock(job->mutex);
  job->finished_changed.wait_until(lock, deadline, [&job] { return job->finished; });
}

}  // namespace platform
