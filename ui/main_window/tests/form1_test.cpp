// The main window as a user meets it: typing, Calculate with and without the summary box,
// Clear, tabs, keyboard order, where every control stands, and the "顶置" pin.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "ui/main_window/form1.h"
#include "ui/main_window/tab_strip.h"
#include "ui/platform/window_stacking.h"

namespace main_window {
namespace {

// What a modal message box showed, and whether one was shown at all.
struct BoxSeen {
  // Stays false when the action opened no message box. The other fields then still hold their
  // defaults, so a test has to look at this one before it trusts them; an icon of NoIcon, for
  // example, proves nothing by itself.
  bool shown = false;
  QString title;
  QString text;
  QStringList buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // Starts as AutoText, which differs from the PlainText that the summary must use, so a box that
  // was never read cannot pass for a plain-text one.
  Qt::TextFormat format = Qt::AutoText;
};

// Runs `action`; if it opens a modal message box, records it and presses its first button.
BoxSeen AnswerNextBox(const std::function<void()>& action) {
  // The zero timer is queued before the action runs. A modal box starts its own event loop inside
  // the action, and that loop fires the timer, which reads the box and clicks it away so that the
  // action can return. Started after the action, the timer would come too late and the box would
  // block the test.
  BoxSeen seen;
  QTimer::singleShot(0, [&seen] {
    // The cast gives null both for no modal window and for a modal window of another kind; either
    // way nothing is recorded.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.format = box->textFormat();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    // Read everything first, click last: the click closes the box and ends its event loop.
    box->buttons().first()->click();
  });
  action();
  // If no box opened, the timer is still waiting. It has to fire here, while `seen` exists,
  // because it holds a reference to this local; fired later it would write into a dead stack
  // frame, or answer the box of a later step.
  QCoreApplication::processEvents();
  return seen;
}

}  // namespace

// Drives one real Form1 per test row through its child widgets, which are found by object name.
// init() builds and activates the window, cleanup() destroys it, so no row sees what another
// typed. Functions ending in _data supply the rows for the function of the same name. Inputs start
// at 10 and 5 (10 and 20 on the profit tab), and the expected results below are worked out from
// these defaults.
class Form1Test : public QObject {
  Q_OBJECT

 private:
  // Owns the window between init() and cleanup(). The two closing tests release it, because there
  // the window's end is part of what they check.
  std::unique_ptr<Form1> form_;

  // This lookup and the ones below match both object name and widget type, and give null when
  // either differs. FieldText relies on that to tell a text box from a label.
  QLineEdit* Edit(const QString& name) { return form_->findChild<QLineEdit*>(name); }
  QLabel* Label(const QString& name) { return form_->findChild<QLabel*>(name); }
  QPushButton* Button(const QString& name) { return form_->findChild<QPushButton*>(name); }
  QCheckBox* Check(const QString& name) { return form_->findChild<QCheckBox*>(name); }
  TabStrip* Tabs() { return form_->findChild<TabStrip*>(QStringLiteral("SSTab1")); }
  // Results stand partly in text boxes (Text3) and partly in labels (Label8), so the text box is
  // tried first and the label second. The name must belong to one of the two.
  QString FieldText(const QString& name) {
    if (QLineEdit* edit = Edit(name)) return edit->text();
    return Label(name)->text();
  }
  // Replaces the field's content by key events, as a user does, instead of setText, so that
  // signals sent only for user edits are sent too. Selecting all first makes the first key
  // overwrite the old text; with no keys to type, Delete removes the selection.
  void Type(const QString& name, const QString& keys) {
    QLineEdit* edit = Edit(name);
    edit->selectAll();
    if (keys.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      QTest::keyClicks(edit, keys);
    }
  }
  QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    // Inside the strip the focus sits on a direct child, its tab bar. Tests care only that the
    // strip has it, so the child is reported under the strip's name. Controls deeper in a page
    // have another parent and keep their own names.
    if (focus && qobject_cast<TabStrip*>(focus->parentWidget())) return QStringLiteral("SSTab1");
    return focus ? focus->objectName() : QString();
  }

  // Font directories of the Debian packages that the layout and font checks use.
  inline static const QString kWenQuanYi = QStringLiteral("/usr/share/fonts/truetype/wqy");
  inline static const QString kNotoCjk = QStringLiteral("/usr/share/fonts/opentype/noto");
  inline static const QString kArphic = QStringLiteral("/usr/share/fonts/truetype/arphic");

  // Whether this process is the child that RunInChildWithFaces started.
  static bool InChildWithFaces() { return qEnvironmentVariableIsSet("FORM1_TEST_FACES_ONLY"); }

  // Runs the current test function and data row in a child process of this test whose
  // fontconfig knows only the faces in `font_dirs`, under `locale`, and passes if it passes;
  // skips where a directory is missing.
  void RunInChildWithFaces(const QStringList& font_dirs, const QString& locale) {
    QString dirs;
    for (const QString& dir : font_dirs) {
      // QSKIP, like QVERIFY below, returns only from this helper. Callers therefore write `return
      // RunInChildWithFaces(...)`, so that nothing of the test body runs in the parent afterwards.
      if (!QFileInfo::exists(dir)) QSKIP(qPrintable(dir + QStringLiteral(" is not installed")));
      dirs += QStringLiteral("<dir>%1</dir>").arg(dir);
    }
    // Holds the configuration and the font cache, which keeps the child off the user's own cache.
    // It is removed when this function returns, so the child must have finished by then.
    QTemporaryDir fonts;
    QFile config(fonts.filePath(QStringLiteral("fonts.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<?xml version=\"1.0\"?><fontconfig>%1"
                                "<cachedir>%2</cachedir></fontconfig>")
                     .arg(dirs, fonts.path())
                     .toUtf8());
    // Closing flushes the text to disk before the child starts and reads it.
    config.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variables are set for a child process because font setup and locale are read when an
    // application starts; changing them in this process would be too late.
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    environment.insert(QStringLiteral("LC_ALL"), locale);
    // Makes InChildWithFaces() true in the child, which then runs the test body. Without it the
    // child would start a child of its own, and so on.
    environment.insert(QStringLiteral("FORM1_TEST_FACES_ONLY"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    // Joins standard error to standard output, so that the one readAll() below brings back
    // everything for the failure message.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // QtTest takes `function:row` to run a single row, for example
    // `noControlIsShorterThanItsText:Noto Sans CJK SC`. The argument goes over as a list item, not
    // through a shell, so the blanks in a row's name need no quoting.
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(QTest::currentTestFunction()) + u':' +
                 QString::fromUtf8(QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(output));
    // Three passes are the one row plus initTestCase and cleanupTestCase, which QtTest counts even
    // where a class has none. A child that skipped its row would also exit with 0, but would
    // report only two.
    QVERIFY2(output.contains(QStringLiteral("Totals: 3 passed")), qPrintable(output));
  }

 private slots:
  // Runs before each row. The window must be active as well as exposed, since
  // QApplication::focusWidget() names nothing while no window of the application is active, and
  // the focus tests depend on it. When a check fails here, QtTest leaves out the row's test
  // function.
  void init() {
    form_ = std::make_unique<Form1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  // Does nothing where a test has released the window, as reset() on an empty pointer has no
  // effect.
  void cleanup() { form_.reset(); }

  void startsWithDefaultsAndComputesNothing() {
    // The inputs hold numbers that would give results, such as 5 of 10, so empty result fields
    // show that opening the window starts no calculation.
    const QList<std::pair<QString, QString>> expected = {
        {"Text1", "10"}, {"Text2", "5"},  {"Text3", ""},    {"Label8", ""},   {"Text4", "10"},
        {"Text5", "5"},  {"Text6", ""},   {"Label15", ""},  {"Text7", "10"},  {"Text8", "5"},
        {"Text9", ""},   {"Label22", ""}, {"Text10", "10"}, {"Text11", "20"}, {"Text12", ""}};
    for (const auto& [name, text] : expected) QCOMPARE(FieldText(name), text);
    QCOMPARE(Check("Check1")->checkState(), Qt::Unchecked);
    QCOMPARE(Check("Check2")->checkState(), Qt::Unchecked);
    QCOMPARE(Tabs()->CurrentIndex(), 0);
    QCOMPARE(FocusName(), QStringLiteral("SSTab1"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Zorvane1.3.3Plurimo"));
    QCOMPARE(form_->size(), QSize(303, 281));
    // Centred in the screen's free area, as Qt reports it; the window is placed by its frame,
    // so its client area stands off centre by the frame's left and top edges.
    const QPoint frame_edges = form_->geometry().topLeft() - form_->frameGeometry().topLeft();
    QCOMPARE(form_->geometry().center(),
             form_->screen()->availableGeometry().center() + frame_edges);
    QVERIFY(!platform::IsTopmost(*form_));
  }

  void windowIsSizableWithoutMaximize() {
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes would mean a fixed window, whatever the flags say.
    QVERIFY(form_->minimumSize() != form_->maximumSize());
    const QList<QSize> sizes = form_->windowIcon().availableSizes();
    for (int side : {16, 32, 48, 64}) QVERIFY(sizes.contains(QSize(side, side)));
  }

  void captionsUseTheirOwnColonsAndColours() {
    // The colons are written as escapes because the ASCII one (003A) and the full-width one (FF1A)
    // are easily confused in an editor. The captions really mix them, and a change of one into the
    // other should fail here.
    QCOMPARE(Label("Label2")->text(), QStringLiteral("原价\u003A"));
    QCOMPARE(Label("Label7")->text(), QStringLiteral("=\uFF1A"));
    QVERIFY(Label("Label1")->text().startsWith(QStringLiteral("作者微信\uFF1A")));
    QCOMPARE(Label("Label6")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(Label("Label8")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(Edit("Text12")->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(Label("Label1")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(Edit("Text3")->font().pointSizeF(), 10.5);
    QCOMPARE(Label("Label8")->font().pointSizeF(), 10.5);
    QCOMPARE(Label("Label15")->font().pointSizeF(), 9.0);
  }

  // Each row types one value into one field and leaves the other input at its default. An empty
  // `saving` marks the profit tab, which has no such field, and skips the last check.
  void typingRecomputesTheTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<QString>("saving");
    QTest::addColumn<QString>("savingText");
    QTest::newRow("discount from the current price") << 0 << "Text2"
                                                     << "8"
                                                     << "Text3"
                                                     << "8"
                                                     << "Label8"
                                                     << "2";
    // 5 / 12 * 10 is 4.1666..., shown rounded to 4.17; the saving is 12 - 5 = 7.
    QTest::newRow("discount from the original price") << 0 << "Text1"
                                                      << "12"
                                                      << "Text3"
                                                      << "4.17"
                                                      << "Label8"
                                                      << "7";
    // No quotient exists for an original price of 0, so Text3 keeps its text, here the empty one
    // it started with. The saving needs no division and is still worked out: 0 - 5 = -5.
    QTest::newRow("discount with a zero original price keeps nothing") << 0 << "Text1"
                                                                       << "0"
                                                                       << "Text3"
                                                                       << ""
                                                                       << "Label8"
                                                                       << "-5";
    // A current price of 10 at a discount of 3 was 10 / (3 / 10) = 33.33 before, which makes the
    // saving 33.33 - 10 = 23.33.
    QTest::newRow("original price") << 1 << "Text5"
                                    << "3"
                                    << "Text6"
                                    << "33.33"
                                    << "Label15"
                                    << "23.33";
    QTest::newRow("current price") << 2 << "Text8"
                                   << "8.5"
                                   << "Text9"
                                   << "8.5"
                                   << "Label22"
                                   << "1.5";
    QTest::newRow("profit") << 3 << "Text11"
                            << "19.99"
                            << "Text12"
                            << "9.99"
                            << ""
                            << "";
    // An emptied input counts as 0 instead of stopping the calculation: 20 - 0 = 20.
    QTest::newRow("profit from an emptied cost price") << 3 << "Text10"
                                                       << ""
                                                       << "Text12"
                                                       << "20"
                                                       << ""
                                                       << "";
  }
  void typingRecomputesTheTab() {
    QFETCH(int, tab);
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(QString, resultText);
    QFETCH(QString, saving);
    QFETCH(QString, savingText);
    Tabs()->SetCurrentIndex(tab);
    Type(input, typed);
    QCOMPARE(FieldText(input), typed);
    QCOMPARE(FieldText(result), resultText);
    if (!saving.isEmpty()) QCOMPARE(FieldText(saving), savingText);
  }

  void calculateShowsTheSummaryOnlyWhenAsked_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("discount") << "Command1"
                              << QStringLiteral(
                                     "根据您输入的 原价:10元 现价:5元\u3000得出折扣为: "
                                     "5折\u3000\u3010折扣实际钱数:5元\u3011");
    QTest::newRow("original price")
        << "Command3"
        << QStringLiteral(
               "根据您输入的 现价:10元 折扣:5折\u3000\u3010折扣实际钱数:10元\u3011"
               "\u3000得出现原价为: 20元");
    QTest::newRow("current price")
        << "Command5"
        << QStringLiteral(
               "根据您输入的 原价:10元 折扣:5折\u3000\u3010折扣实际钱数:5元\u3011"
               "\u3000得出现价为: 5元");
    QTest::newRow("profit") << "Command7"
                            << QStringLiteral(
                                   "根据您输入的 成本价:10元 销售价:20元\u3000得出利润为: "
                                   "10元");
  }
  void calculateShowsTheSummaryOnlyWhenAsked() {
    QFETCH(QString, button);
    QFETCH(QString, sentence);
    // The first click comes while Check2 is still unticked, so the same button is seen both
    // without and with the summary. No tab is selected beforehand: the button is found by name and
    // gets the click directly, even when its page is not in front.
    const BoxSeen silent =
        AnswerNextBox([&] { QTest::mouseClick(Button(button), Qt::LeftButton); });
    QVERIFY(!silent.shown);

    QTest::mouseClick(Check("Check2"), Qt::LeftButton);
    QCOMPARE(Check("Check2")->checkState(), Qt::Checked);
    const BoxSeen box = AnswerNextBox([&] { QTest::mouseClick(Button(button), Qt::LeftButton); });
    QVERIFY(box.shown);
    QCOMPARE(box.title, QStringLiteral("Zorvane1.3.3Plurimo"));
    QCOMPARE(box.text, sentence);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("确定")});
    QCOMPARE(box.icon, QMessageBox::NoIcon);
  }

  // In the summary box Ctrl+C copies the whole sentence, even where part of it is selected,
  // and every other key does what it does in any message box: Return closes it.
  void summaryBoxCopiesTheSentenceAndClosesOnReturn() {
    Check("Check2")->setChecked(true);
    // Empties the clipboard so that a sentence left by something else cannot satisfy the
    // comparison at the end.
    QGuiApplication::clipboard()->clear();
    bool closed_by_return = false;
    // AnswerNextBox would only click the box away, so this test queues its own callback, on the
    // same principle: it runs inside the box's event loop.
    QTimer::singleShot(0, [&closed_by_return] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // qt_msgbox_label is the object name that Qt itself gives the label with a message box's
      // text.
      auto* label = box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
      if (!label) return;
      label->setFocus();
      // Selects only three characters. A label's usual copy would put just those on the clipboard,
      // so the full sentence there proves that the box handles the key itself.
      label->setSelection(0, 3);
      QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
      QTest::keyClick(label, Qt::Key_Return);
      closed_by_return = !box->isVisible();
      // If Return did not close the box, it is clicked away here. Otherwise its event loop would
      // go on and the test would hang instead of failing.
      if (!closed_by_return) box->buttons().first()->click();
    });
    Button("Command7")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("根据您输入的 成本价:10元 销售价:20元\u3000得出利润为: 10元"));
    QVERIFY(closed_by_return);
  }

  void summaryQuotesInputsAsPlainText() {
    // Under Qt's automatic format these tags could be taken for markup and vanish from the
    // sentence; as plain text they must appear exactly as typed.
    Type("Text1", "<b>10</b>");
    Check("Check2")->setChecked(true);
    const BoxSeen box = AnswerNextBox([&] { Button("Command1")->click(); });
    QCOMPARE(box.format, Qt::PlainText);
    QVERIFY(box.text.startsWith(QStringLiteral("根据您输入的 原价:<b>10</b>元")));
  }

  void calculateAfterFailureQuotesTheOldResult() {
    Type("Text1", "12");  // Text3 "4.17"
    Type("Text1", "");    // the quotient fails: Text3 keeps "4.17"
    Check("Check2")->setChecked(true);
    // The emptied original price is quoted as empty but counts as 0 in the saving, 0 - 5 = -5. The
    // sentence therefore joins the old discount, 4.17, to a new saving.
    const BoxSeen box = AnswerNextBox([&] { Button("Command1")->click(); });
    QCOMPARE(box.text,
             QStringLiteral("根据您输入的 原价:元 现价:5元\u3000得出折扣为: 4.17折\u3000\u3010折扣"
                            "实际钱数:-5元\u3011"));
  }

  // The order within `fields` matters: the test types into the first two, so these must be the
  // tab's inputs, with the result fields after them.
  void clearEmptiesOnlyItsTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("discount") << 0 << "Command2"
                              << QStringList{"Text1", "Text2", "Text3", "Label8"};
    QTest::newRow("original price")
        << 1 << "Command4" << QStringList{"Text4", "Text5", "Text6", "Label15"};
    QTest::newRow("current price")
        << 2 << "Command6" << QStringList{"Text7", "Text8", "Text9", "Label22"};
    QTest::newRow("profit") << 3 << "Command8" << QStringList{"Text10", "Text11", "Text12"};
  }
  void clearEmptiesOnlyItsTab() {
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QStringList, fields);
    Tabs()->SetCurrentIndex(tab);
    Check("Check2")->setChecked(true);  // Clear never shows a summary
    // Clears the tab twice, once after an ordinary first input and once after 0, which on the
    // discount tab makes the division fail and leaves a result standing. The second input, 1e400,
    // is beyond the range of a double (about 1.8e308), so clearing must not depend on the texts
    // being usable numbers.
    for (bool failed_first : {false, true}) {
      Type(fields[0], failed_first ? "0" : "7");
      Type(fields[1], "1e400");
      const BoxSeen box = AnswerNextBox([&] { QTest::mouseClick(Button(button), Qt::LeftButton); });
      QVERIFY(!box.shown);
      for (const QString& field : fields) QCOMPARE(FieldText(field), QString());
    }
    Button(button)->click();  // on a tab that is already empty
    for (const QString& field : fields) QCOMPARE(FieldText(field), QString());
    // The first input of each tab. The three that do not belong to the cleared tab must still hold
    // their default of 10.
    const QStringList others = {"Text1", "Text4", "Text7", "Text10"};
    for (const QString& other : others) {
      if (!fields.contains(other)) QCOMPARE(FieldText(other), QStringLiteral("10"));
    }
  }

  void calculateAfterClearUsesEmptyInputs() {
    Tabs()->SetCurrentIndex(3);
    Button("Command8")->click();
    Check("Check2")->setChecked(true);
    // Both inputs count as 0, so the profit is 0 - 0 = 0, while the sentence quotes them as the
    // empty texts they are.
    const BoxSeen box = AnswerNextBox([&] { Button("Command7")->click(); });
    QCOMPARE(box.text, QStringLiteral("根据您输入的 成本价:元 销售价:元\u3000得出利润为: 0元"));
  }

  void textTypedIntoAResultFieldIsReadByTheNextRecomputation() {
    Tabs()->SetCurrentIndex(1);
    Type("Text6", "abc");
    QCOMPARE(FieldText("Label15"), QString());  // typing there starts nothing
    // A discount of 0 allows no division, so Text6 keeps `abc`. The saving is then taken from that
    // text, which counts as 0: 0 - 10 = -10.
    Type("Text5", "0");
    QCOMPARE(FieldText("Text6"), QStringLiteral("abc"));
    QCOMPARE(FieldText("Label15"), QStringLiteral("-10"));
    // The division fails again for 0.0, but now the kept text is a number. It is rounded to 8.33
    // in the field, and the saving uses the rounded value: 8.33 - 10 = -1.67.
    Type("Text6", "8.333");
    Type("Text5", "0.0");
    QCOMPARE(FieldText("Text6"), QStringLiteral("8.33"));
    QCOMPARE(FieldText("Label15"), QStringLiteral("-1.67"));
  }

  void switchingTabsKeepsEveryText() {
    Type("Text2", "8");
    Tabs()->SetCurrentIndex(2);
    Type("Text8", "9");
    // Passes over the other pages and ends on the first, so that the visibility checks below have
    // a known page in front.
    for (int tab : {3, 1, 0}) Tabs()->SetCurrentIndex(tab);
    QCOMPARE(FieldText("Text3"), QStringLiteral("8"));
    QCOMPARE(FieldText("Label8"), QStringLiteral("2"));
    QCOMPARE(FieldText("Text9"), QStringLiteral("9"));
    QVERIFY(Edit("Text1")->isVisible());
    QVERIFY(!Edit("Text4")->isVisible());
  }

  // Each list begins and ends with the strip, so a row also checks that the order wraps round.
  // Check1 comes near the end on the discount tab but directly after the strip on the other tabs
  // listed, where the buttons also precede the inputs.
  void tabKeyFollowsTheDesignedOrder_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("discount tab") << 0 << QStringList{"SSTab1", "Text1",    "Text2",
                                                      "Text3",  "Command1", "Command2",
                                                      "Check1", "Check2",   "SSTab1"};
    QTest::newRow("original-price tab")
        << 1 << QStringList{"SSTab1", "Check1", "Command3", "Command4", "Text4",
                            "Text5",  "Text6",  "Check2",   "SSTab1"};
    QTest::newRow("profit tab") << 3
                                << QStringList{"SSTab1", "Check1", "Command7", "Command8", "Text10",
                                               "Text11", "Text12", "Check2",   "SSTab1"};
  }
  void tabKeyFollowsTheDesignedOrder() {
    QFETCH(int, tab);
    QFETCH(QStringList, order);
    Tabs()->SetCurrentIndex(tab);
    Tabs()->setFocus();
    QStringList seen{FocusName()};
    for (int i = 1; i < order.size(); ++i) {
      // Each key goes to whatever has the focus at that moment, so one wrong step shows in all the
      // names after it.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << FocusName();
    }
    QCOMPARE(seen, order);
  }

  // Where each control stands in the client area: a style's tab-page offset would move them.
  void controlsStandWhereDesigned_data() {
    // A control inside a group is listed by its place in the group, with the group's origin in the
    // two numbers before it. Text1 at (40, 16) in the group at (8, 32) is thus expected at (48,
    // 48) in the window. Zeros mean that the place is already the window's.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // Containers: the tab strip at (0, 0); groups at (8, 32), (8, 72), (8, 112) in it.
    const QList<std::tuple<const char*, int, int, QRect>> controls = {
        {"SSTab1", 0, 0, {0, 0, 305, 225}},      {"Frame2", 0, 0, {8, 32, 289, 49}},
        {"Label2", 8, 32, {8, 24, 73, 17}},      {"Text1", 8, 32, {40, 16, 81, 25}},
        {"Label3", 8, 32, {136, 24, 113, 17}},   {"Frame3", 0, 0, {8, 72, 289, 49}},
        {"Text2", 8, 72, {40, 16, 81, 25}},      {"Label5", 8, 72, {136, 24, 121, 17}},
        {"Frame4", 0, 0, {8, 112, 289, 49}},     {"Label6", 8, 112, {8, 24, 73, 17}},
        {"Text3", 8, 112, {72, 16, 57, 25}},     {"Label7", 8, 112, {128, 24, 25, 17}},
        {"Label8", 8, 112, {144, 24, 113, 17}},  {"Label9", 8, 112, {264, 24, 17, 17}},
        {"Command1", 0, 0, {32, 176, 81, 33}},   {"Command2", 0, 0, {184, 176, 73, 33}},
        {"Frame1", 0, 0, {8, 32, 289, 49}},      {"Text4", 8, 32, {40, 16, 81, 25}},
        {"Label11", 8, 32, {136, 24, 121, 17}},  {"Text5", 8, 72, {40, 16, 81, 25}},
        {"Label13", 8, 72, {120, 24, 25, 17}},   {"Label15", 8, 72, {136, 24, 113, 17}},
        {"Label16", 8, 72, {264, 24, 17, 17}},   {"Label14", 8, 112, {8, 24, 81, 17}},
        {"Text6", 8, 112, {72, 16, 81, 25}},     {"Label17", 8, 112, {168, 24, 113, 17}},
        {"Command3", 0, 0, {32, 176, 81, 33}},   {"Command4", 0, 0, {184, 176, 73, 33}},
        {"Label18", 8, 32, {8, 24, 41, 17}},     {"Text7", 8, 32, {40, 16, 89, 25}},
        {"Label19", 8, 32, {136, 24, 129, 17}},  {"Text8", 8, 72, {40, 16, 89, 25}},
        {"Label21", 8, 72, {128, 24, 25, 17}},   {"Label22", 8, 72, {144, 24, 113, 17}},
        {"Label24", 8, 112, {8, 24, 73, 17}},    {"Text9", 8, 112, {72, 16, 81, 25}},
        {"Label25", 8, 112, {160, 24, 105, 17}}, {"Command5", 0, 0, {32, 176, 81, 33}},
        {"Label26", 8, 32, {8, 24, 49, 17}},     {"Text10", 8, 32, {48, 16, 81, 25}},
        {"Label27", 8, 32, {144, 24, 113, 17}},  {"Label28", 8, 72, {8, 24, 57, 17}},
        {"Text11", 8, 72, {48, 16, 81, 25}},     {"Label29", 8, 72, {144, 24, 121, 17}},
        {"Label30", 8, 112, {8, 24, 57, 17}},    {"Text12", 8, 112, {64, 16, 81, 25}},
        {"Label31", 8, 112, {160, 24, 73, 17}},  {"Command8", 0, 0, {184, 176, 73, 33}},
        {"Check1", 0, 0, {8, 232, 49, 12}},      {"Check2", 0, 0, {56, 230, 81, 17}},
        {"Label1", 0, 0, {144, 232, 161, 17}},   {"WebBrowser1", 0, 0, {584, 248, 41, 17}},
    };
    for (const auto& [name, x, y, rect] : controls) {
      QTest::newRow(name) << QString::fromLatin1(name) << rect.translated(x, y);
    }
  }
  void controlsStandWhereDesigned() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    // The rows do not say which tab a control is on, so the tabs are tried in turn and the control
    // is measured on the first where it is visible.
    for (int tab = 0; tab < 4; ++tab) {
      Tabs()->SetCurrentIndex(tab);
      auto* control = form_->findChild<QWidget*>(name);
      QVERIFY(control);
      // isVisible() asks whether a widget is shown, not whether it lies inside the window.
      // WebBrowser1, at x 584 of a window 303 wide, can therefore still be measured.
      if (!control->isVisible()) continue;
      // Where the fonts in use need more height than designed, the control grows around its
      // designed centre; everything else stands exactly as designed.
      const QRect actual(control->mapTo(form_.get(), QPoint(0, 0)), control->size());
      QCOMPARE(actual.x(), rect.x());
      QCOMPARE(actual.width(), rect.width());
      QVERIFY(actual.height() >= rect.height());
      // Compares doubled centres, which avoids halves, and allows the one unit that an odd growth
      // in height costs. Check1, designed at top 232 and height 12, gives 476; grown to 17 it
      // gives 475 at top 229 or 477 at top 230, and both pass.
      QVERIFY2(qAbs((2 * actual.top() + actual.height()) - (2 * rect.top() + rect.height())) <= 1,
               "the control moved off its designed centre");
      return;
    }
    QFAIL("the control is never visible");
  }

  // With each Chinese sans face that the Debian package allows, no check box, label or text
  // box is shorter than its text needs. Each face is tried in a child process whose fontconfig
  // knows only that face and the Ming face of the result fields.
  void noControlIsShorterThanItsText_data() {
    QTest::addColumn<QString>("face_dir");
    QTest::newRow("WenQuanYi Micro Hei") << kWenQuanYi;
    QTest::newRow("Noto Sans CJK SC") << kNotoCjk;
  }
  void noControlIsShorterThanItsText() {
    QFETCH(QString, face_dir);
    // In the parent this hands the row to a child and returns its verdict. In the child the
    // condition is false, and the checks below run with only the listed faces known to fontconfig.
    if (!InChildWithFaces()) return RunInChildWithFaces({face_dir, kArphic}, "C.UTF-8");
    // This label starts empty; a number in it makes its result font count in the height check.
    Label("Label8")->setText(QStringLiteral("12345.67"));
    for (QWidget* control : form_->findChildren<QWidget*>()) {
      // Stays 0 for widgets of other kinds, such as groups and buttons, which then pass whatever
      // their height.
      int needed = 0;
      if (qobject_cast<QCheckBox*>(control)) needed = control->sizeHint().height();
      if (qobject_cast<QLineEdit*>(control)) needed = control->minimumSizeHint().height();
      if (qobject_cast<QLabel*>(control)) {
        // The font's line height is included so that a label must have room for a full line even
        // where its size hint asks for less, as it may with no text.
        needed = std::max(control->minimumSizeHint().height(), control->fontMetrics().height());
      }
      QVERIFY2(control->height() >= needed,
               qPrintable(QStringLiteral("%1 is %2 px high, its text needs %3")
                              .arg(control->objectName())
                              .arg(control->height())
                              .arg(needed)));
    }
  }

  // Each font names the first face of its list that is installed, and only that one (a missing
  // or second face would cost a search of the system's fallback order at start), under the name
  // the font database gives it in the user's language; with no Song/Ming face the result font
  // keeps its whole list and Qt falls back on a like face.
  void fontsNameTheFirstInstalledFace_data() {
    // The locale is a column of its own because a font can carry several family names: the same
    // installed face is expected under a Latin name in C.UTF-8 and under a Chinese one in
    // zh_CN.UTF-8. An empty `result_face` stands for no Song or Ming face being installed.
    QTest::addColumn<QStringList>("face_dirs");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("interface_face");
    QTest::addColumn<QString>("result_face");
    QTest::newRow("WenQuanYi and UMing") << QStringList{kWenQuanYi, kArphic} << "C.UTF-8"
                                         << "WenQuanYi Micro Hei"
                                         << "AR PL UMing CN";
    QTest::newRow("WenQuanYi under its Chinese name")
        << QStringList{kWenQuanYi, kArphic} << "zh_CN.UTF-8"
        << "文泉驿微米黑"
        << "AR PL UMing CN";
    // The directories are listed in another order than the expected preference, which shows that
    // the choice follows the window's own list of faces.
    QTest::newRow("Noto CJK before WenQuanYi, UMing before Noto Serif")
        << QStringList{kWenQuanYi, kNotoCjk, kArphic} << "zh_CN.UTF-8"
        << "Noto Sans CJK SC"
        << "AR PL UMing CN";
    QTest::newRow("no Song face") << QStringList{kWenQuanYi} << "C.UTF-8"
                                  << "WenQuanYi Micro Hei"
                                  << "";
  }
  void fontsNameTheFirstInstalledFace() {
    QFETCH(QStringList, face_dirs);
    QFETCH(QString, locale);
    QFETCH(QString, interface_face);
    QFETCH(QString, result_face);
    if (!InChildWithFaces()) return RunInChildWithFaces(face_dirs, locale);
    // families() is what the font asks for, and QFontInfo below is what Qt really uses. Both are
    // needed: a font may ask for a face by a name that Qt then replaces with another.
    QCOMPARE(form_->font().families(), QStringList{interface_face});
    QCOMPARE(QFontInfo(form_->font()).family(), interface_face);
    if (result_face.isEmpty()) {
      QCOMPARE(Edit("Text3")->font().families().value(0), QStringLiteral("宋体"));
      return;
    }
    for (const char* name : {"Text3", "Text6", "Text9", "Text12", "Label8"}) {
      const QFont font = form_->findChild<QWidget*>(QString::fromLatin1(name))->font();
      QCOMPARE(font.families(), QStringList{result_face});
      QCOMPARE(QFontInfo(font).family(), result_face);
    }
  }

  void windowIsNeverSmallerThanDesigned() {
    QCOMPARE(form_->minimumSize(), QSize(303, 281));
    // Asks for less than the minimum in both directions; the size must stop at the minimum.
    form_->resize(200, 150);
    QCOMPARE(form_->size(), QSize(303, 281));
  }

  void tabKeysSwitchTabsFromAnywhere_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("focus");
    const int ctrl = Qt::ControlModifier;
    // From a control of the page that goes: the focus moves to the strip, not to another tab's.
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << ctrl << 1 << "Text2" << "SSTab1";
    // Qt reports Tab pressed with Shift as Key_Backtab, so the row sends that key. Going back from
    // the first tab, 0, wraps to the last, 3.
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(ctrl | Qt::ShiftModifier) << 3
                                    << "Text2" << "SSTab1";
    QTest::newRow("Ctrl+PgDn") << int(Qt::Key_PageDown) << ctrl << 1 << "Text2" << "SSTab1";
    QTest::newRow("Ctrl+PgUp") << int(Qt::Key_PageUp) << ctrl << 3 << "Text2" << "SSTab1";
    // From a control outside the pages: the focus stays there.
    QTest::newRow("Ctrl+Tab from the pin") << int(Qt::Key_Tab) << ctrl << 1 << "Check1" << "Check1";
  }
  void tabKeysSwitchTabsFromAnywhere() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, tab);
    QFETCH(QString, from);
    QFETCH(QString, focus);
    QWidget* control = form_->findChild<QWidget*>(from);
    control->setFocus();
    QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(Tabs()->CurrentIndex(), tab);
    QCOMPARE(FocusName(), focus);
    // The key must switch tabs without also editing the field it was sent to.
    QCOMPARE(Edit("Text2")->text(), QStringLiteral("5"));
  }

  void clickingATabLeavesTheFocusOnTheStrip() {
    Edit("Text1")->setFocus();
    QTabBar* bar = Tabs()->findChild<QTabBar*>();
    // Clicks the middle of the tab as the bar has laid it out, so the test does not depend on the
    // width that the font gives the captions.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QCOMPARE(Tabs()->CurrentIndex(), 2);
    QCOMPARE(FocusName(), QStringLiteral("SSTab1"));
    // The bar spans the whole strip from its top left corner, at the height it asks for itself; a
    // style that insets or centres it would fail here.
    QCOMPARE(bar->geometry(), QRect(0, 0, Tabs()->width(), bar->sizeHint().height()));
    QTest::keyClick(bar, Qt::Key_Right);  // the arrow keys go on through the tabs
    QCOMPARE(Tabs()->CurrentIndex(), 3);
  }

  void enterPressesAFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);  // of the keypad
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void enterPressesAFocusedButton() {
    QFETCH(int, key);
    Button("Command2")->setFocus();
    // A real keypad Enter arrives with the keypad modifier set, so the simulated key carries it
    // too.
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(Button("Command2"), Qt::Key(key), modifiers);
    QCOMPARE(Edit("Text1")->text(), QString());  // Clear ran
    QCOMPARE(Edit("Text2")->text(), QString());
  }

  // `at` is the index of the clicked character and `selected` the text the double click must mark.
  // The rows cover signs, points and digits in ASCII and full-width forms, and units or letters
  // next to the number, which must stay outside the selection.
  void doubleClickSelectsTheWholeNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("selected");
    QTest::newRow("fraction") << "7.49" << 3 << "7.49";
    QTest::newRow("integer part") << "7.49" << 0 << "7.49";
    QTest::newRow("before a unit") << "12.5元" << 3 << "12.5";
    QTest::newRow("full-width") << "\uFF11\uFF19.\uFF19" << 1 << "\uFF11\uFF19.\uFF19";
    QTest::newRow("full-width point and sign")
        << "\uFF0D\uFF11\uFF12\uFF0E\uFF15元" << 2 << "\uFF0D\uFF11\uFF12\uFF0E\uFF15";
    QTest::newRow("negative saving") << "-1.67" << 3 << "-1.67";
    QTest::newRow("sign clicked") << "+5" << 0 << "+5";
    QTest::newRow("after a letter") << "价12" << 1 << "12";
    QTest::newRow("zeros") << "10.05" << 1 << "10.05";
    QTest::newRow("full-width zeros") << "\uFF11\uFF10" << 1 << "\uFF11\uFF10";
    QTest::newRow("no number") << "abc" << 1 << "abc";  // Qt's own word selection
  }
  void doubleClickSelectsTheWholeNumber() {
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, selected);
    QLineEdit* edit = Edit("Text1");
    edit->setText(text);
    QPoint point;  // just right of the cursor position `at`: on the character at that index
    // The place of a character depends on the font in use, so it is searched for pixel by pixel
    // along the middle of the field instead of being fixed.
    for (int px = 0; px < edit->width(); ++px) {
      if (edit->cursorPositionAt(QPoint(px, edit->height() / 2)) == at) {
        point = QPoint(px + 1, edit->height() / 2);
        break;
      }
    }
    QTest::mouseDClick(edit, Qt::LeftButton, {}, point);
    QCOMPARE(edit->selectedText(), selected);
  }

  void pinIsOfferedOnlyWhereTheDesktopAllowsIt_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("offered");
    QTest::newRow("Windows") << "windows" << true;
    QTest::newRow("X11") << "xcb" << true;
    QTest::newRow("headless tests") << "offscreen" << true;
    QTest::newRow("Wayland") << "wayland" << false;
    QTest::newRow("Wayland with EGL") << "wayland-egl" << false;
    QTest::newRow("framebuffer") << "linuxfb" << false;
    QTest::newRow("unknown") << "" << false;
  }
  void pinIsOfferedOnlyWhereTheDesktopAllowsIt() {
    QFETCH(QString, platform);
    QFETCH(bool, offered);
    // The local string `platform` does not hide the namespace here, since a name before `::` is
    // looked up only among namespaces and types. The rule depends on the name passed in, so every
    // desktop can be tried on one machine.
    QCOMPARE(platform::PlatformCanStackWindows(platform), offered);
  }

  void closingHandsOverToTheSupportWindow() {
    QTest::mouseClick(Check("Check1"), Qt::LeftButton);  // pinned or not, closing asks nothing
    // Qt emits lastWindowClosed when the last visible primary window goes, and by default the
    // application then quits. The count must stay 0, which means that the support window is
    // already up when this one closes.
    QSignalSpy last_window_closed(qApp, &QGuiApplication::lastWindowClosed);
    // Ownership is given up because the unique_ptr would otherwise delete the window a second
    // time. The QPointer turns null when the window is destroyed, which is checked below.
    QPointer<Form1> form = form_.release();  // the window deletes itself once closed
    // Closing is wrapped in AnswerNextBox so that an unexpected question would be recorded and
    // answered instead of blocking the test.
    const BoxSeen box = AnswerNextBox([&] { QVERIFY(form->close()); });
    QVERIFY(!box.shown);
    // processEvents() does not carry out deferred deletions, so they are sent explicitly; without
    // this the window would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form.isNull());
    QCOMPARE(last_window_closed.count(), 0);

    QWidget* support = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) support = window;
    }
    QVERIFY(support);
    QCOMPARE(support->windowTitle(), QStringLiteral("关注作者更新，打赏作者"));
    // Having no parent, the support window is not destroyed together with the main window that
    // opened it.
    QVERIFY(support->parentWidget() == nullptr);
    QVERIFY(platform::IsTopmost(*support));
    delete support;  // without its closing prompt
  }

  void twoCloseRequestsHandOverOnce() {
    QPointer<Form1> form = form_.release();
    const auto support_windows = [] {
      int count = 0;
      for (QWidget* window : QApplication::topLevelWidgets()) {
        // Compares the class by name through Qt's meta-object, so the test needs no header of that
        // window.
        if (window->inherits("support_window::Form2")) ++count;
      }
      return count;
    };
    const int before = support_windows();
    QCloseEvent first;
    QCloseEvent second;
    // sendEvent delivers at once, without returning to the event loop. No deferred deletion can
    // run between the two, so the second request meets a window that still exists and has already
    // handed over.
    QCoreApplication::sendEvent(form, &first);
    QCoreApplication::sendEvent(form, &second);
    QVERIFY(first.isAccepted());
    QVERIFY(second.isAccepted());
    QCOMPARE(support_windows(), before + 1);
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->inherits("support_window::Form2")) delete window;  // without its prompt
    }
    // The test took ownership with release() and ends the window here. Destroying a QObject also
    // drops the events posted to it, so a deletion still pending does not strike later.
    delete form;
  }

  // Pairs each control with the name a screen reader should speak. The names come without the
  // colon that the visible caption may carry: Label2 shows one after its text, while Text1 beside
  // it is spoken without.
  void screenReadersReadEveryCaption_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spoken");
    const QList<std::pair<const char*, const char*>> rows = {
        {"Text1", "原价"},          {"Text2", "现价"},           {"Text3", "折扣得出为"},
        {"Label8", "折扣实际钱数"}, {"Text4", "现价"},           {"Text5", "折扣"},
        {"Text6", "原价得出为"},    {"Label15", "折扣实际钱数"}, {"Text7", "原价"},
        {"Text8", "折扣"},          {"Text9", "现价得出为"},     {"Label22", "折扣实际钱数"},
        {"Text10", "成本价"},       {"Text11", "销售价"},        {"Text12", "得出利润"},
        {"Command1", "计算折扣"},   {"Command2", "清除数据"},    {"Command7", "计算利润"},
        {"Check1", "顶置"},         {"Check2", "确认提示"}};
    for (const auto& [name, spoken] : rows) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(spoken);
    }
  }
  void screenReadersReadEveryCaption() {
    QFETCH(QString, name);
    QFETCH(QString, spoken);
    QAccessibleInterface* control =
        QAccessible::queryAccessibleInterface(form_->findChild<QWidget*>(name));
    QVERIFY(control);
    QCOMPARE(control->text(QAccessible::Name), spoken);
  }

  void screenReadersReadTheSummary() {
    Check("Check2")->setChecked(true);
    QString read;
    QTimer::singleShot(0, [&read] {
      QWidget* box = QApplication::activeModalWidget();
      QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(box);
      // Joins the spoken names of the box's direct children, with a bar between them, so the test
      // need not know which child carries the sentence. The loop ends at once if the box offers no
      // accessible interface.
      for (int i = 0; dialog && i < dialog->childCount(); ++i) {
        read += dialog->child(i)->text(QAccessible::Name) + u'|';
      }
      qobject_cast<QMessageBox*>(box)->buttons().first()->click();
    });
    Button("Command7")->click();
    QVERIFY2(read.contains(QStringLiteral("根据您输入的 成本价:10元 销售价:20元")),
             qPrintable(read));
  }

  void pinTogglesTheTopmostGroup() {
    QTest::mouseClick(Check("Check1"), Qt::LeftButton);
    QVERIFY(platform::IsTopmost(*form_));
    // Visibility is checked after each toggle because QWidget::setWindowFlags hides a window until
    // it is shown again; a pin that works through flags must bring it back.
    QVERIFY(form_->isVisible());
    QTest::mouseClick(Check("Check1"), Qt::LeftButton);
    QVERIFY(!platform::IsTopmost(*form_));
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->size(), QSize(303, 281));
  }
};

}  // namespace main_window

// Supplies a main() that creates the QApplication and reads QtTest's arguments, including the
// `function:row` that RunInChildWithFaces passes to its child. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(main_window::Form1Test)
#include "form1_test.moc"
