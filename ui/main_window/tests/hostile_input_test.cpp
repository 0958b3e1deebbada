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
#include <algorithm>
#include <array>
#include <ctime>
#include <functional>
#include <utility>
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

// The processor time that the test process has used so far, in milliseconds: what the program
// spends, whatever else the machine runs meanwhile.
double ProcessorMs() { return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC; }

// The processor time of `action`, the median of `runs` runs.
double MedianProcessorMs(int runs, const std::function<void()>& action) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const double start = ProcessorMs();
    action();
    times.push_back(ProcessorMs() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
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

      // Calculate recomputes and quotes the fields unchanged (a long one shortened for the
      // box); Ctrl+C in the box copies the whole sentence.
      core::InMemoryFields expected = Snapshot(fields);
      kTabs[tab].recalc(expected);
      QString shown;
      QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          shown = box->text();
          QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
          box->buttons().first()->click();
        }
      });
      form.findChild<QPushButton*>(QString::fromLatin1(kTabs[tab].calculate))->click();
      QCOMPARE(shown,
               QString::fromStdU16String(kTabs[tab].summary(core::ShortenedForDisplay(expected))));
      QCOMPARE(QGuiApplication::clipboard()->text(),
               QString::fromStdU16String(kTabs[tab].summary(expected)));

      form.findChild<QPushButton*>(QString::fromLatin1(kTabs[tab].clear))->click();
      for (Field field : kTabs[tab].typed_into) QVERIFY(Edit(form, field)->text().isEmpty());
    }
  }

  // A summary quoting a 10 MB field opens at once: it adds next to nothing to the
  // recomputation that reads the 10 MB, the box shows the field shortened in the middle, and
  // Ctrl+C still copies the whole sentence. Both are measured in processor time, which the load
  // of the machine does not stretch.
  void summaryOfMegabytesOpensAtOnce() {
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString ten_megabytes(10 << 20, QLatin1Char('7'));
    Edit(form, Field::Text1)->setText(ten_megabytes);
    auto* calculate = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    // 确认提示 unticked: the recomputation alone.
    const double recomputation_ms = MedianProcessorMs(3, [calculate] { calculate->click(); });

    form.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
    QString shown;
    const double opened_ms = MedianProcessorMs(3, [&] {
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QVERIFY(QTest::qWaitForWindowExposed(box));
        shown = box->text();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        box->buttons().first()->click();
      });
      calculate->click();
    });
    qInfo(
        "Calculate with 10 MB in a field, processor time: %.1f ms with the summary box opened "
        "and closed, %.1f ms for the recomputation alone (medians of 3)",
        opened_ms, recomputation_ms);
    QVERIFY(!shown.isEmpty());
    // The box copies the sentence with its 10 MB a few times, as the recomputation copies the
    // field, and a machine short of memory pays for each copy alike: hence the factor.
    QVERIFY2(opened_ms < 3 * recomputation_ms + 500, "the summary box is slow to open");
    const QString shortened = ten_megabytes.left(23) + QChar(0x2026) + ten_megabytes.right(24);
    QVERIFY2(shown.contains(QStringLiteral("原价:") + shortened + QStringLiteral("元")),
             qPrintable(shown));
    QVERIFY(shown.size() < 200);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied.size(), ten_megabytes.size() + shown.size() - shortened.size());
    QVERIFY(copied.contains(ten_megabytes));
  }

  // Pasting megabytes of digits: the recomputation reads every digit, so its time grows with the
  // text, and must grow no faster than the text does.
  void pastingMegabytesStaysLinear() {
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLineEdit* input = Edit(form, Field::Text1);
    // 1 MB is pasted a few times, and the median processor time is the reference; 10 MB once,
    // since processor time hardly varies with the load. A linear cost keeps the time per
    // megabyte about the same from 1 to 10 MB; a quadratic one multiplies it by ten, far past
    // the margin.
    QList<double> per_megabyte;
    for (const auto& [megabytes, runs] : {std::pair{1, 3}, std::pair{10, 1}}) {
      QGuiApplication::clipboard()->setText(QString(megabytes << 20, QLatin1Char('7')));
      const double paste_ms = MedianProcessorMs(runs, [&, megabytes = megabytes] {
        input->clear();
        input->selectAll();
        input->paste();
        QCOMPARE(input->text().size(), megabytes << 20);
        QCOMPARE(Edit(form, Field::Text3)->text(), QString());  // the price overflows
      });
      per_megabyte << paste_ms / megabytes;
      WindowFields fields(form);
      const double start_ms = ProcessorMs();
      core::RecalcDiscount(fields);
      qInfo(
          "pasting %d MB with its recomputation, processor time (median of %d): %.1f ms (%.1f ms "
          "per MB); the recomputation alone: %.1f ms",
          megabytes, runs, paste_ms, paste_ms / megabytes, ProcessorMs() - start_ms);
    }
    QVERIFY2(per_megabyte[1] < 3 * per_megabyte[0] + 5,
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
