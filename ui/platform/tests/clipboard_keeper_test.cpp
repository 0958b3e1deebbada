// The hand-over of the copied text at an immediate end, on X11, where another program took the
// clipboard after ours while Qt has not yet handled the SelectionClear that says so (the program
// ends from inside an event handler, before Qt reads its next events): the keeper reads nothing
// from the newer owner, hands nothing over, and ends within its deadline. Runs on a private X
// server (clipboard_keeper_test.sh).
#include <xcb/xcb.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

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

}  // namespace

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
    std::array<qint64, 5> round_trips{};
    for (qint64& round_trip : round_trips) {
      QElapsedTimer timer;
      timer.start();
      RoundTrip(c);
      round_trip = timer.nsecsElapsed();
    }
    std::nth_element(round_trips.begin(), round_trips.begin() + 2, round_trips.end());
    const double round_trip_ms = round_trips[2] / 1e6;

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
};

}  // namespace platform

QTEST_MAIN(platform::ClipboardKeeperTest)
#include "clipboard_keeper_test.moc"
