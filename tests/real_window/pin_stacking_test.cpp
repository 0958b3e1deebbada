// The pin as the window manager keeps it, read from the X server: a ticked 顶置 keeps the main
// window above a window brought to the front after it, an unticked one sends it behind every
// window, and the support window stays above another window from its first show on. Run under
// a virtual X server with openbox by with_window_manager.sh; the order is the window manager's
// _NET_CLIENT_LIST_STACKING of the root window, and "topmost" its _NET_WM_STATE_ABOVE.
#include <QApplication>
#include <QCheckBox>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

#include "ui/main_window/form1.h"
#include "ui/platform/window_stacking.h"
#include "ui/support_window/form2.h"

namespace {

// How long the window manager may take to answer, as the shell tests allow it.
constexpr int kAnswerMs = 10000;

xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The managed windows from the bottom to the top.
QList<xcb_window_t> StackingOrder() {
  xcb_connection_t* connection = Connection();
  const char name[] = "_NET_CLIENT_LIST_STACKING";
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name),
                            nullptr),
      &std::free);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, root, atom ? atom->atom : 0, XCB_ATOM_WINDOW, 0, 1024),
          nullptr),
      &std::free);
  QList<xcb_window_t> order;
  if (!reply || reply->format != 32) return order;
  const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
  order.append(
      QList<xcb_window_t>(windows, windows + xcb_get_property_value_length(reply.get()) / 4));
  return order;
}

qsizetype PlaceOf(const QWidget& window) {
  return StackingOrder().indexOf(static_cast<xcb_window_t>(window.winId()));
}

bool IsAbove(const QWidget& upper, const QWidget& lower) {
  const qsizetype upper_place = PlaceOf(upper);
  const qsizetype lower_place = PlaceOf(lower);
  return upper_place >= 0 && lower_place >= 0 && upper_place > lower_place;
}

// Brings a window to the front as a user does, and waits until the window manager has done it:
// it handles the raise before the activation, which the window learns of.
bool BringToFront(QWidget& window) {
  window.raise();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window, kAnswerMs);
}

void ShowOther(QWidget& other) {
  other.setWindowTitle(QStringLiteral("other"));
  other.setGeometry(40, 40, 400, 300);
  other.show();
  QVERIFY(QTest::qWaitForWindowExposed(&other, kAnswerMs));
}

}  // namespace

class PinStackingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

  void pinKeepsTheMainWindowAboveAndUnpinSendsItBehind() {
    main_window::Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, kAnswerMs));
    QWidget other;
    ShowOther(other);
    QTRY_VERIFY_WITH_TIMEOUT(IsAbove(other, form), kAnswerMs);
    QVERIFY(!platform::IsTopmost(form));

    auto* pin = form.findChild<QCheckBox*>(QStringLiteral("Check1"));
    QTest::mouseClick(pin, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(platform::IsTopmost(form), kAnswerMs);
    QVERIFY(BringToFront(other));
    QVERIFY(IsAbove(form, other));

    QVERIFY(BringToFront(form));
    QTest::mouseClick(pin, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!platform::IsTopmost(form), kAnswerMs);
    // Behind every window, the other one included.
    QTRY_COMPARE_WITH_TIMEOUT(PlaceOf(form), 0, kAnswerMs);
    QVERIFY(form.isVisible());
  }

  void supportWindowStaysAboveFromItsFirstShow() {
    QWidget other;
    ShowOther(other);
    support_window::Form2 support;
    support.show();
    QVERIFY(QTest::qWaitForWindowExposed(&support, kAnswerMs));
    QTRY_VERIFY_WITH_TIMEOUT(platform::IsTopmost(support), kAnswerMs);
    QVERIFY(BringToFront(other));
    QVERIFY(IsAbove(support, other));
  }
};

QTEST_MAIN(PinStackingTest)
#include "pin_stacking_test.moc"
