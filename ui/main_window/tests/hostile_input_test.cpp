// Whatever lands in a field through the real window (invalid UTF-16, NUL, direction marks,
// emoji, numbers beyond any range, megabytes of text) gives the results worked out for it
// beforehand, field by field and in the summary, and never crashes or hangs the window.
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
#include <optional>
#include <utility>
#include <vector>

#include "core/calculator.h"
#include "ui/main_window/form1.h"
#include "ui/main_window/tab_strip.h"
#include "ui/main_window/window_fields.h"

using namespace Qt::StringLiterals;

namespace main_window {
namespace {

using core::Field;

// A tab's fields in the order the test types into them, its saving caption last (none on the
// profit tab), and its buttons.
struct Tab {
  std::array<Field, 3> typed_into;  // the two inputs, then the result field
  std::optional<Field> saving;
  const char* calculate;
  const char* clear;
};

const std::array<Tab, 4> kTabs = {{
    {{Field::Text1, Field::Text2, Field::Text3}, Field::Label8, "Command1", "Command2"},
    {{Field::Text4, Field::Text5, Field::Text6}, Field::Label15, "Command3", "Command4"},
    {{Field::Text7, Field::Text8, Field::Text9}, Field::Label22, "Command5", "Command6"},
    {{Field::Text10, Field::Text11, Field::Text12}, std::nullopt, "Command7", "Command8"},
}};

// The fields as the window starts, in core::Field order.
const std::array<const char16_t*, core::kFieldCount> kStart = {
    u"10", u"5", u"", u"", u"10", u"5", u"", u"", u"10", u"5", u"", u"", u"10", u"20", u""};

// A tab's result and saving caption (empty on the profit tab).
struct Shown {
  QString result;
  QString saving;
};
// What a tab shows after the text is typed into its first input, then into its second, then
// into its result field followed by Calculate.
using TabOutcome = std::array<Shown, 3>;
using Outcomes = std::array<TabOutcome, 4>;

// "1" or "-1" followed by zeros: the digits that a result of 10^300 and more is written with.
QString OneAndZeros(int zeros, bool negative = false) {
  return QString::fromLatin1(negative ? "-" : "") + QLatin1Char('1') +
         QString(zeros, QLatin1Char('0'));
}
QString DigitAndZeros(char digit, int zeros) {
  return QLatin1Char(digit) + QString(zeros, QLatin1Char('0'));
}

// A field text as the summary box shows it: a text of more than 48 characters keeps its first
// 23 and last 24 around "…".
QString ShownInBox(const QString& text) {
  return text.size() <= 48 ? text : text.left(23) + QChar(0x2026) + text.right(24);
}

// The tab's sentence with the given field texts: inputs, result, saving.
QString Sentence(int tab, const QString& a, const QString& b, const Shown& shown) {
  switch (tab) {
    case 0:
      return QStringLiteral("根据您输入的 原价:") + a + QStringLiteral("元 现价:") + b +
             QStringLiteral("元\u3000得出折扣为: ") + shown.result +
             QStringLiteral("折\u3000\u3010折扣实际钱数:") + shown.saving +
             QStringLiteral("元\u3011");
    case 1:
      return QStringLiteral("根据您输入的 现价:") + a + QStringLiteral("元 折扣:") + b +
             QStringLiteral("折\u3000\u3010折扣实际钱数:") + shown.saving +
             QStringLiteral("元\u3011\u3000得出现原价为: ") + shown.result + QStringLiteral("元");
    case 2:
      return QStringLiteral("根据您输入的 原价:") + a + QStringLiteral("元 折扣:") + b +
             QStringLiteral("折\u3000\u3010折扣实际钱数:") + shown.saving +
             QStringLiteral("元\u3011\u3000得出现价为: ") + shown.result + QStringLiteral("元");
    default:
      return QStringLiteral("根据您输入的 成本价:") + a + QStringLiteral("元 销售价:") + b +
             QStringLiteral("元\u3000得出利润为: ") + shown.result + QStringLiteral("元");
  }
}

QLineEdit* Edit(QWidget& form, Field field) {
  return form.findChild<QLineEdit*>(QString::fromLatin1(core::FieldName(field)));
}

// The processor time that the test process has used so far, in milliseconds: what the program
// spends, whatever else the machine runs meanwhile.
double ProcessorMs() {
  return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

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
}  // namespace main_window

Q_DECLARE_METATYPE(main_window::Outcomes)

namespace main_window {

class HostileInputTest : public QObject {
  Q_OBJECT

 private slots:
  // The expected texts follow from how each text reads as a number (worked out by hand from the
  // reading rules, and the results cross-checked once with Python's decimal module): the NUL
  // ends "1", the surrogates, direction marks, emoji and the tag read as 0 (no digit first), 300
  // nines as 1E+300, the 300-digit fraction as 1E-300, the tiny exponent as -0, full-width
  // "８．５" as 8.5; the huge exponent and the 72-bit hexadecimal number fail every step that
  // reads them. A result that a failing step keeps is reformatted when it is a number, else kept
  // as typed.
  void anyTextGivesTheCalculatorsResults_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcomes>("outcomes");
    const auto row = [](const char* name, const QString& text, const Outcomes& outcomes) {
      QTest::newRow(name) << text << outcomes;
    };
    // A text read as 0: the discount and the original price divide by it and fail.
    const auto reads_as_zero = [](const QString& typed) -> Outcomes {
      return {{{{{u""_s, u"-5"_s}, {u""_s, u"0"_s}, {typed, u"0"_s}}},
               {{{u"0"_s, u"0"_s}, {u"0"_s, u"0"_s}, {typed, u"0"_s}}},
               {{{u"0"_s, u"0"_s}, {u"0"_s, u"0"_s}, {u"0"_s, u"0"_s}}},
               {{{u"20"_s, {}}, {u"0"_s, {}}, {u"0"_s, {}}}}}};
    };
    // A text beyond every range: each step that reads it fails.
    const auto fails = [](const QString& typed) -> Outcomes {
      const TabOutcome nothing = {{{}, {}, {typed, {}}}};
      return {nothing, nothing, nothing, nothing};
    };

    row("NUL characters", QString::fromUtf16(u"1\u00002\u00003", 5),
        {{{{{u"50"_s, u"-4"_s}, {u"10"_s, u"0"_s}, {u"10"_s, u"0"_s}}},
          {{{u"2"_s, u"1"_s}, {u"10"_s, u"9"_s}, {u"10"_s, u"9"_s}}},
          {{{u"0.5"_s, u"0.5"_s}, {u"0.1"_s, u"0.9"_s}, {u"0.1"_s, u"0.9"_s}}},
          {{{u"19"_s, {}}, {u"0"_s, {}}, {u"0"_s, {}}}}}});
    const QString surrogates = QString::fromUtf16(
        u"\xD800"
        u"5\xDC00"
        u"7\xDBFF");
    row("lone surrogates", surrogates, reads_as_zero(surrogates));
    const QString marks = QStringLiteral("\u200F12\u200E.5\u202E");
    row("right-to-left marks", marks, reads_as_zero(marks));
    const QString emoji = QStringLiteral("😀10💰");
    row("emoji", emoji, reads_as_zero(emoji));
    row("300 digits", QString(300, QLatin1Char('9')),
        {{{{{u"0"_s, OneAndZeros(300)}, {u"10"_s, u"0"_s}, {u"10"_s, u"0"_s}}},
          {{{DigitAndZeros('2', 300), OneAndZeros(300)},
            {u"10"_s, OneAndZeros(300, true)},
            {u"10"_s, OneAndZeros(300, true)}}},
          {{{DigitAndZeros('5', 299), DigitAndZeros('5', 299)},
            {DigitAndZeros('5', 299), DigitAndZeros('5', 299)},
            {OneAndZeros(300), u"0"_s}}},
          {{{OneAndZeros(300, true), {}}, {u"0"_s, {}}, {u"0"_s, {}}}}}});
    row("300-digit fraction",
        QStringLiteral("0.") + QString(299, QLatin1Char('0')) + QStringLiteral("1"),
        {{{{{DigitAndZeros('5', 301), u"-5"_s}, {u"10"_s, u"0"_s}, {u"10"_s, u"0"_s}}},
          {{{u"0"_s, u"0"_s}, {u"10"_s, u"10"_s}, {u"10"_s, u"10"_s}}},
          {{{u"0"_s, u"0"_s}, {u"0"_s, u"0"_s}, {u"0"_s, u"0"_s}}},
          {{{u"20"_s, {}}, {u"0"_s, {}}, {u"0"_s, {}}}}}});
    row("huge exponent", u"1e999999999"_s, fails(u"1e999999999"_s));
    // -0 reads as zero; typed into a result field it is reformatted as "0".
    row("tiny exponent", u"-1e-999999999"_s, reads_as_zero(u"0"_s));
    row("beyond 32 bits", u"&HFFFFFFFFFFFFFFFFFF"_s, fails(u"&HFFFFFFFFFFFFFFFFFF"_s));
    row("rich text", u"<b>5</b>&amp;"_s, reads_as_zero(u"<b>5</b>&amp;"_s));
    row("full-width digits", QStringLiteral("\uFF18\uFF0E\uFF15"),
        {{{{{u"5.88"_s, u"3.5"_s}, {u"10"_s, u"0"_s}, {u"10"_s, u"0"_s}}},
          {{{u"17"_s, u"8.5"_s}, {u"10"_s, u"1.5"_s}, {u"10"_s, u"1.5"_s}}},
          {{{u"4.25"_s, u"4.25"_s}, {u"7.22"_s, u"1.28"_s}, {u"7.22"_s, u"1.28"_s}}},
          {{{u"11.5"_s, {}}, {u"0"_s, {}}, {u"0"_s, {}}}}}});
  }
  void anyTextGivesTheCalculatorsResults() {
    QFETCH(QString, text);
    QFETCH(Outcomes, outcomes);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    WindowFields fields(form);
    form.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
    std::array<QString, core::kFieldCount> expected;
    for (std::size_t i = 0; i < core::kFieldCount; ++i) expected[i] = QString::fromUtf16(kStart[i]);
    const auto compare_every_field = [&](const char* when) {
      for (std::size_t i = 0; i < core::kFieldCount; ++i) {
        QVERIFY2(QString::fromStdU16String(fields.Read(Field(i))) == expected[i],
                 qPrintable(QStringLiteral("%1, %2: %3 instead of %4")
                                .arg(QLatin1String(when), QLatin1String(core::FieldName(Field(i))),
                                     ShownInBox(QString::fromStdU16String(fields.Read(Field(i)))),
                                     ShownInBox(expected[i]))));
      }
    };
    const auto expect_shown = [&](const Tab& tab, const Shown& shown) {
      expected[std::size_t(tab.typed_into[2])] = shown.result;
      if (tab.saving) expected[std::size_t(*tab.saving)] = shown.saving;
    };

    for (int t = 0; t < int(kTabs.size()); ++t) {
      const Tab& tab = kTabs[t];
      form.findChild<TabStrip*>()->SetCurrentIndex(t);
      // Typing into an input recomputes the tab; into the result field it starts nothing.
      for (int typed = 0; typed < 3; ++typed) {
        Edit(form, tab.typed_into[typed])->setText(text);
        expected[std::size_t(tab.typed_into[typed])] = text;
        if (typed < 2) expect_shown(tab, outcomes[t][typed]);
        compare_every_field("typed");
        if (QTest::currentTestFailed()) return;
      }

      // Calculate recomputes and quotes the fields (a long one shortened in the box); Ctrl+C in
      // the box copies the whole sentence.
      QString shown;
      QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          shown = box->text();
          QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
          box->buttons().first()->click();
        }
      });
      form.findChild<QPushButton*>(QString::fromLatin1(tab.calculate))->click();
      const Shown& calculated = outcomes[t][2];
      expect_shown(tab, calculated);
      compare_every_field("calculated");
      if (QTest::currentTestFailed()) return;
      QCOMPARE(shown, Sentence(t, ShownInBox(text), ShownInBox(text),
                               {ShownInBox(calculated.result), ShownInBox(calculated.saving)}));
      QCOMPARE(QGuiApplication::clipboard()->text(), Sentence(t, text, text, calculated));

      form.findChild<QPushButton*>(QString::fromLatin1(tab.clear))->click();
      for (Field field : tab.typed_into) expected[std::size_t(field)].clear();
      if (tab.saving) expected[std::size_t(*tab.saving)].clear();
      compare_every_field("cleared");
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
