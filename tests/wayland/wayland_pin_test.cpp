// The main window as the program starts it in a Wayland session: the display platform it ends
// up on (EXPECTED_PLATFORM) and whether "顶置" is offered there; on X11 it is ticked, and the
// window's id printed. Run by wayland_session.sh.
#include <QApplication>
#include <QCheckBox>
#include <QtTest>

#include "ui/main_window/form1.h"
#include "ui/platform/display_platform.h"
#include "ui/platform/window_stacking.h"

namespace main_window {

class WaylandPinTest : public QObject {
  Q_OBJECT

 private slots:
  void pinIsOfferedOnlyWhereItWorks() {
    QCOMPARE(QGuiApplication::platformName(), qEnvironmentVariable("EXPECTED_PLATFORM"));
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* pin = form.findChild<QCheckBox*>(QStringLiteral("Check1"));
    if (QGuiApplication::platformName() == u"wayland") {
      QVERIFY(!pin->isEnabled());
      QCOMPARE(pin->toolTip(), QStringLiteral("此桌面不允许程序将窗口保持在最前，顶置不可用"));
      platform::SetWindowPos(form, platform::InsertAfter::Topmost);  // does nothing, quietly
      QVERIFY(!platform::IsTopmost(form));
    } else {
      QVERIFY(pin->isEnabled());
      QVERIFY(pin->toolTip().isEmpty());
      // Whether XWayland's window manager keeps the window above is its own affair (weston's
      // does not): wayland_session.sh watches the request reach it.
      QTest::mouseClick(pin, Qt::LeftButton);
      qInfo("pinned X11 window %#llx", static_cast<unsigned long long>(form.winId()));
    }
  }
};

}  // namespace main_window

int main(int argc, char* argv[]) {
  platform::PreferX11WhereOffered();  // as the program does
  QApplication application(argc, argv);
  main_window::WaylandPinTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "wayland_pin_test.moc"
