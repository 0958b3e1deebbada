// The time from a key press in an input to the result field and the saving caption being
// updated, through the real main window (Qt Test benchmark).
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "ui/main_window/form1.h"

class KeystrokeBench : public QObject {
  Q_OBJECT

 private slots:
  void keyToResult() {
    main_window::Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* input = form.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* result = form.findChild<QLineEdit*>(QStringLiteral("Text3"));
    auto* saving = form.findChild<QLabel*>(QStringLiteral("Label8"));
    input->setFocus();
    input->end(false);
    bool typed = false;
    QBENCHMARK {
      // "5" becomes "58" and back: discount 58 and 5, saving -48 and 5.
      QTest::keyClick(input, typed ? Qt::Key_Backspace : Qt::Key_8);
      typed = !typed;
    }
    QVERIFY(result->text() == QStringLiteral("58") || result->text() == QStringLiteral("5"));
    QVERIFY(!saving->text().isEmpty());
  }
};

QTEST_MAIN(KeystrokeBench)
#include "keystroke_bench.moc"
