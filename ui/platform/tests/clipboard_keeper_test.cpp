// The hand-over of the copied text at an immediate end, on X11, where another program took the
// clipboard after ours while Qt has not yet handled the SelectionClear that says so (the program
// ends from inside an event handler, before Qt reads its next events): the keeper reads nothing
// from the newer owner, hands nothing over, and ends within its deadline. And where another
// client grabs the X server whenever the keeper waits on Qt's connection for a reply with no
// bound: the end still comes within the deadline. Runs on a private X server
// (clipboard_keeper_test.sh).
#include <dlfcn.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

#include "ui/platform/clipboard_keeper.h"

namespace platform {
namespace {

struct ConnectionCloser {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

xcb_atom_t Intern(xcb_connection_t* c, std::string_view name) {
  auto* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

xcb_window_t Owner(xcb_connection_t* c, xcb_atom_t selection) {
  auto* reply = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
  const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
  std::free(reply);
  return owner;
}

void RoundTrip(xcb_connection_t* c) {
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// The median of a few round trips to the X server now, in milliseconds.
double RoundTripMs(xcb_connection_t* c) {
  std::array<qint64, 5> round_trips{};
  for (qint64& round_trip : round_trips) {
    QElapsedTimer timer;
    timer.start();
    RoundTrip(c);
    round_trip = timer.nsecsElapsed();
  }
  std::nth_element(round_trips.begin(), round_trips.begin() + 2, round_trips.end());
  return round_trips[2] / 1e6;
}

struct Grabber;
std::atomic<Grabber*> grabber{nullptr};

// Another client that grabs the X server the first time the GUI thread blocks waiting for a
// reply on Qt's connection while it watches, and lets go `length` later.
struct Grabber {
  xcb_connection_t* qt = nullptr;
  std::thread::id gui_thread;
  std::chrono::milliseconds length{0};
  std::unique_ptr<xcb_connection_t, ConnectionCloser> connection;
  std::atomic<bool> watching{false};
  int waits = 0;
  int grabs = 0;
  std::thread release;

  void OnBlockingWait() {
    ++waits;
    if (!watching.exchange(false)) return;
    ++grabs;
    xcb_grab_server(connection.get());
    RoundTrip(connection.get());  // in force before Qt's request leaves its buffer
    release = std::thread([this] {
      std::this_thread::sleep_for(length);
      xcb_ungrab_server(connection.get());
      xcb_flush(connection.get());
    });
  }

  // Also where a failed check leaves the case early.
  ~Grabber() {
    Grabber* self = this;
    grabber.compare_exchange_strong(self, nullptr);
    if (release.joinable()) release.join();
  }
};

}  // namespace
}  // namespace platform

// Every blocking wait for a reply, Qt's included (libxcb's own reply functions call it through
// its PLT): the test's definition comes first, so the grabber sees each one.
extern "C" void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request,
                                    xcb_generic_error_t** e) {
  using Wait = void* (*)(xcb_connection_t*, unsigned int, xcb_generic_error_t**);
  static const auto real = reinterpret_cast<Wait>(dlsym(RTLD_NEXT, "xcb_wait_for_reply"));
  platform::Grabber* const g = platform::grabber.load();
  if (g && c == g->qt && std::this_thread::get_id() == g->gui_thread) g->OnBlockingWait();
  return real(c, request, e);
}

namespace platform {

class ClipboardKeeperTest : public QObject {
  Q_OBJECT

 private slots:
  void newerOwnerWithItsClearQueued() {
    QVERIFY(QGuiApplication::platformName() == u"xcb");
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(QStringLiteral("8.33"));
    QVERIFY(clipboard.ownsClipboard());

    // Another program: a clipboard manager that never answers, and then the CLIPBOARD's newer
    // owner, which answers no request either.
    const std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(xcb_connect(nullptr, nullptr));
    xcb_connection_t* const c = connection.get();
    QVERIFY(!xcb_connection_has_error(c));
    const xcb_atom_t clipboard_atom = Intern(c, "CLIPBOARD");
    const xcb_window_t other = xcb_generate_id(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, other, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, other, Intern(c, "CLIPBOARD_MANAGER"), XCB_CURRENT_TIME);
    xcb_set_selection_owner(c, other, clipboard_atom, XCB_CURRENT_TIME);
    QCOMPARE(Owner(c, clipboard_atom), other);
    QVERIFY2(clipboard.ownsClipboard(), "Qt has handled the SelectionClear already");

    // The reference: a round trip to this X server now, the median of a few.
    const double round_trip_ms = RoundTripMs(c);

    QElapsedTimer timer;
    timer.start();
    KeepClipboard();
    const qint64 elapsed_ms = timer.elapsed();
    qInfo("with a newer owner and its SelectionClear queued: %lld ms (an X round trip: %.2f ms)",
          elapsed_ms, round_trip_ms);

    // Whatever asked the newer owner for the text has asked by now.
    RoundTrip(c);
    int requests = 0;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) ++requests;
      std::free(event);
    }
    QCOMPARE(requests, 0);
    QCOMPARE(Owner(c, clipboard_atom), other);
    // A handful of round trips, where reading from the newer owner waits for Qt's own time
    // limit (5 s); the margin leaves room for a loaded machine.
    const double bound_ms = 2 * 500 + 50 * round_trip_ms;
    QVERIFY2(elapsed_ms < bound_ms,
             qPrintable(QStringLiteral("%1 ms, the bound %2 ms").arg(elapsed_ms).arg(bound_ms)));
  }

  // A clipboard manager that never answers, and another client that grabs the X server as soon
  // as the keeper waits on Qt's connection for a reply with no bound (as reading the clipboard
  // through Qt does): the keeper ends at its deadline all the same.
  void serverGrabbedWhileWaitingOnQt() {
    QVERIFY(QGuiApplication::platformName() == u"xcb");
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11 && x11->connection());
    const std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(
        xcb_connect(nullptr, nullptr));
    xcb_connection_t* const c = connection.get();
    QVERIFY(!xcb_connection_has_error(c));
    const xcb_window_t manager = xcb_generate_id(c);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, manager, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t manager_atom = Intern(c, "CLIPBOARD_MANAGER");
    xcb_set_selection_owner(c, manager, manager_atom, XCB_CURRENT_TIME);
    QCOMPARE(Owner(c, manager_atom), manager);

    // Qt takes the CLIPBOARD at the time of the last event it handled: until it has handled those
    // of a former owner's taking, the server refuses it.
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const xcb_atom_t clipboard_atom = Intern(c, "CLIPBOARD");
    const xcb_setup_t* qt_setup = xcb_get_setup(x11->connection());
    const auto qt_takes_clipboard = [&] {
      clipboard.setText(QStringLiteral("4.17"));
      return (Owner(c, clipboard_atom) & ~qt_setup->resource_id_mask) == qt_setup->resource_id_base;
    };
    QTRY_VERIFY2(qt_takes_clipboard(), "Qt does not own the CLIPBOARD");

    const double round_trip_ms = RoundTripMs(c);
    // As in the case above; a keeper that waits for the grab to end waits twice as long.
    const double bound_ms = 2 * 500 + 50 * round_trip_ms;
    Grabber grab;
    grab.qt = x11->connection();
    grab.gui_thread = std::this_thread::get_id();
    grab.length = std::chrono::milliseconds(static_cast<qint64>(2 * bound_ms));
    grab.connection.reset(xcb_connect(nullptr, nullptr));
    QVERIFY(!xcb_connection_has_error(grab.connection.get()));
    grabber = &grab;
    RoundTrip(grab.qt);
    QVERIFY2(grab.waits == 1, "the test does not see the waits for replies on Qt's connection");
    grab.watching = true;
    QElapsedTimer timer;
    timer.start();
    KeepClipboard();
    const qint64 elapsed_ms = timer.elapsed();
    grabber = nullptr;
    if (grab.release.joinable()) grab.release.join();
    qInfo(
        "with the server grabbed at any unbounded wait on Qt's connection: %lld ms, %d grab(s) "
        "(an X round trip: %.2f ms)",
        elapsed_ms, grab.grabs, round_trip_ms);
    QVERIFY2(elapsed_ms < bound_ms,
             qPrintable(QStringLiteral("%1 ms, the bound %2 ms").arg(elapsed_ms).arg(bound_ms)));
  }
};

}  // namespace platform

QTEST_MAIN(platform::ClipboardKeeperTest)
#include "clipboard_keeper_test.moc"
