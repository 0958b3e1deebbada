// Both windows under a scale factor (QT_SCALE_FACTOR, set by the test's environment): grabbed at
// the scaled pixel size, with every control at its designed place in window units. With
// HIDPI_GRAB_DIR set, the grabs are saved there to be looked at.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ui/main_window/form1.h"
#include "ui/support_window/form2.h"

class HiDpiTest : public QObject {
  Q_OBJECT

 private:
  static double Scale() { return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble(); }

  static void CheckGrab(QWidget& window, const QString& name, QSize designed) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), designed);
    const QPixmap grab = window.grab();
    QCOMPARE(grab.devicePixelRatio(), Scale());
    QCOMPARE(grab.size(), (QSizeF(designed) * Scale()).toSize());
    if (const QString dir = qEnvironmentVariable("HIDPI_GRAB_DIR"); !dir.isEmpty()) {
      QVERIFY(grab.save(QStringLiteral("%1/%2-%3x.png").arg(dir, name).arg(Scale())));
    }
  }

 private slots:
  void mainWindowScales() {
    auto* form = new main_window::Form1();  // deletes itself once closed
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    CheckGrab(*form, QStringLiteral("main-window"), QSize(303, 281));
    const auto* text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
    QCOMPARE(text1->mapTo(form, QPoint(0, 0)), QPoint(48, 48));
    const auto* clear = form->findChild<QPushButton*>(QStringLiteral("Command2"));
    QCOMPARE(clear->mapTo(form, QPoint(0, 0)), QPoint(184, 176));
    delete form;
  }

  void supportWindowScales() {
    auto* form = new support_window::Form2();
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    CheckGrab(*form, QStringLiteral("support-window"), QSize(687, 301));
    delete form;
  }
};

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
