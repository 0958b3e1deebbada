// Whatever lands in a field through the real window (invalid UTF-16, NUL, direction marks,
// emoji, numbers beyond any range, megabytes of text) gives exactly the results that the
// calculators give for the same texts, and never crashes or hangs the window.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <array>
#include <vector>

#include "core/calculator.h"
#include "core/summary.h"
#include "ui/main_window/form1.h"
#include "ui/main_window/tab_strip.h"
#include "ui/main_window/window_fields.h"

namespace main_window {
namespace {

using core::Field;

struct Tab {
  std::vector<Field> typed_into;  // the inputs and the result field
  void (*recalc)(core::CalculatorFields&);
  std::u16string (*summary)(const core::CalculatorFields&);
  const char* calculate;
  const char* clear;
};

const std::array<Tab, 4> kTabs = {{
    {{Field::Text1, Field::Text2, Field::Text3},
     core::RecalcDiscount,
     core::DiscountSummary,
     "Command1",
     "Command2"},
    {{Field::Text4, Field::Text5, Field::Text6},
     core::RecalcOriginalPrice,
     core::OriginalPriceSummary,
     "Command3",
     "Command4"},
    {{Field::Text7, Field::Text8, Field::Text9},
     core::RecalcCurrentPrice,
     core::CurrentPriceSummary,
     "Command5",
     "Command6"},
    {{Field::Text10, Field::Text11, Field::Text12},
     core::RecalcProfit,
     core::ProfitSummary,
     "Command7",
     "Command8"},
}};

core::InMemoryFields Snapshot(const core::CalculatorFields& fields) {
  core::InMemoryFields copy;
  for (std::size_t i = 0; i < core::kFieldCount; ++i) copy.Write(Field(i), fields.Read(Field(i)));
  return copy;
}

QLineEdit* Edit(QWidget& form, Field field) {
  return form.findChild<QLineEdit*>(QString::fromLatin1(core::FieldName(field)));
}

}  // namespace

class HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  void anyTextGivesTheCalculatorsResults_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("NUL characters") << QString::fromUtf16(u"1\u00002\u00003", 5);
    QTest::newRow("lone surrogates") << QString::fromUtf16(
        u"\xD800"
        u"5\xDC00"
        u"7\xDBFF");
    QTest::newRow("right-to-left marks") << QStringLiteral("\u200F12\u200E.5\u202E");
    QTest::newRow("emoji") << QStringLiteral("😀10💰");
    QTest::newRow("300 digits") << QString(300, QLatin1Char('9'));
    QTest::newRow("300-digit fraction")
        << QStringLiteral("0.") + QString(299, QLatin1Char('0')) + QStringLiteral("1");
    QTest::newRow("huge exponent") << QStringLiteral("1e999999999");
    QTest::newRow("tiny exponent") << QStringLiteral("-1e-999999999");
    QTest::newRow("beyond 32 bits") << QStringLiteral("&HFFFFFFFFFFFFFFFFFF");
    QTest::newRow("rich text") << QStringLiteral("<b>5</b>&amp;");
    QTest::newRow("full-width digits") << QStringLiteral("\uFF18\uFF0E\uFF15");
  }
  void anyTextGivesTheCalculatorsResults() {
    QFETCH(QString, text);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    WindowFields fields(form);
    auto* summary_check = form.findChild<QCheckBox*>(QStringLiteral("Check2"));
    summary_check->setChecked(true);

    for (int tab = 0; tab < int(kTabs.size()); ++tab) {
      form.findChild<TabStrip*>()->SetCurrentIndex(tab);
      for (Field field : kTabs[tab].typed_into) {
        // Typing into an input recomputes the tab; into a result field it starts nothing.
        core::InMemoryFields expected = Snapshot(fields);
        expected.Write(field, text.toStdU16String());
        const bool is_input = field != kTabs[tab].typed_into.back();
        if (is_input) kTabs[tab].recalc(expected);
        Edit(form, field)->setText(text);
        for (std::size_t i = 0; i < core::kFieldCount; ++i) {
          QCOMPARE(fields.Read(Field(i)), expected.Read(Field(i)));
        }
      }

      // Calculate recomputes and quotes the fields unchanged.
      core::InMemoryFields expected = Snapshot(fields);
      kTabs[tab].recalc(expected);
      QString shown;
      QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          shown = box->text();
          box->buttons().first()->click();
        }
      });
      form.findChild<QPushButton*>(QString::fromLatin1(kTabs[tab].calculate))->click();
      QCOMPARE(shown, QString::fromStdU16String(kTabs[tab].summary(expected)));

      form.findChild<QPushButton*>(QString::fromLatin1(kTabs[tab].clear))->click();
      for (Field field : kTabs[tab].typed_into) QVERIFY(Edit(form, field)->text().isEmpty());
    }
  }

  // Pasting megabytes of digits: the recomputation reads every digit, so its time grows with the
  // text, and must grow no faster than the text does.
  void pastingMegabytesStaysLinear() {
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLineEdit* input = Edit(form, Field::Text1);
    QList<double> milliseconds_per_megabyte;
    for (int megabytes : {1, 10}) {
      QGuiApplication::clipboard()->setText(QString(megabytes << 20, QLatin1Char('7')));
      input->selectAll();
      QElapsedTimer timer;
      timer.start();
      input->paste();
      const double elapsed = timer.nsecsElapsed() / 1e6;
      QCOMPARE(input->text().size(), megabytes << 20);
      QCOMPARE(Edit(form, Field::Text3)->text(), QString());  // the price overflows
      milliseconds_per_megabyte << elapsed / megabytes;
      WindowFields fields(form);
      timer.restart();
      core::RecalcDiscount(fields);
      qInfo(
          "pasting %d MB with its recomputation: %.1f ms (%.1f ms per MB); the recomputation "
          "alone: %.1f ms",
          megabytes, elapsed, elapsed / megabytes, timer.nsecsElapsed() / 1e6);
    }
    QVERIFY2(milliseconds_per_megabyte[1] < 3 * milliseconds_per_megabyte[0] + 5,
             "the time per megabyte grows with the size");

    // The window still answers: a key typed at the end recomputes at once.
    QElapsedTimer timer;
    timer.start();
    input->setText(input->text().left(3));
    QTest::keyClick(input, Qt::Key_End);
    QTest::keyClick(input, Qt::Key_5);
    QCOMPARE(Edit(form, Field::Text3)->text(), QStringLiteral("0.01"));  // 5 / 7775 * 10
    qInfo("shortening and typing after the paste: %lld ms", timer.elapsed());
  }
};

}  // namespace main_window

QTEST_MAIN(main_window::HostileInputTest)
#include "hostile_input_test.moc"
