// The windows in the script that the user's language asks for: Traditional under Taiwan's, Hong
// Kong's and Macau's locales, and the Simplified source texts byte for byte under every other.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <array>
#include <memory>

#include "app/program_start.h"
#include "ui/main_window/fonts.h"
#include "ui/main_window/form1.h"
#include "ui/support_window/closing_prompt.h"
#include "ui/support_window/form2.h"

namespace {

// What the windows show of one script: a sample of every kind of text.
struct Texts {
  QString first_tab;
  QString profit_tab;
  QString clear;
  QString original_price_hint;
  QString confirmation;
  QString pin;
  QString contact;
  QString pin_unavailable_tip;
  QString summary_start;
  QString summary_button;
  QString support_title;
  QString prompt_title;
  QString prompt;
  QString yes;
  QString no;
  QString undo_has;   // a character of Qt's own "Undo" in the field's menu
  QStringList faces;  // the result font's face is one of these
  QString pictures;   // the folder of the support window's pictures
};

const Texts kSimplified = {
    QStringLiteral("计算折扣"),
    QStringLiteral("计算利润"),
    QStringLiteral("清除数据"),
    QStringLiteral("商品无优惠时的价格"),
    QStringLiteral("确认提示"),
    QStringLiteral("顶置"),
    QStringLiteral("作者微信：example_id"),
    QStringLiteral("此桌面不允许程序将窗口保持在最前，顶置不可用"),
    QStringLiteral("根据您输入的 原价:10元"),
    QStringLiteral("确定"),
    QStringLiteral("关注作者更新，打赏作者"),
    QStringLiteral("确认..."),
    QStringLiteral(
        "您是要退出还是仅关闭此窗口？点击[是]仅关闭此窗体，点击[否]关闭所有窗体并退出程序"),
    QStringLiteral("是"),
    QStringLiteral("否"),
    QStringLiteral("撤"),
    {QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")},
    QStringLiteral(":/support_window/pictures/"),
};

const Texts kTaiwan = {
    QStringLiteral("計算折扣"),
    QStringLiteral("計算利潤"),
    QStringLiteral("清除資料"),
    QStringLiteral("商品無優惠時的價格"),
    QStringLiteral("確認提示"),
    QStringLiteral("置頂"),
    QStringLiteral("作者微信：example_id"),
    QStringLiteral("此桌面不允許程式將視窗保持在最前，置頂不可用"),
    QStringLiteral("根據您輸入的\u3000原價：10元"),
    QStringLiteral("確定"),
    QStringLiteral("追蹤作者更新，贊助作者"),
    QStringLiteral("確認..."),
    QStringLiteral(
        "您是要結束還是僅關閉此視窗？點選「是」僅關閉此視窗，點選「否」關閉所有視窗並結束程式。"),
    QStringLiteral("是"),
    QStringLiteral("否"),
    QStringLiteral("復原"),
    {QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK TC")},
    QStringLiteral(":/support_window/pictures/zh_TW/"),
};

const Texts kHongKong = {
    QStringLiteral("計算折扣"),
    QStringLiteral("計算利潤"),
    QStringLiteral("清除數據"),
    QStringLiteral("商品無優惠時的價格"),
    QStringLiteral("確認提示"),
    QStringLiteral("置頂"),
    QStringLiteral("作者微信：example_id"),
    QStringLiteral("此桌面不允許程式將視窗保持在最前，置頂不可用"),
    QStringLiteral("根據您輸入的\u3000原價：10元"),
    QStringLiteral("確定"),
    QStringLiteral("追蹤作者更新，打賞作者"),
    QStringLiteral("確認..."),
    QStringLiteral(
        "您是要退出還是僅關閉此視窗？點擊「是」僅關閉此視窗，點擊「否」關閉所有視窗並退出程式。"),
    QStringLiteral("是"),
    QStringLiteral("否"),
    QStringLiteral("復原"),
    {QStringLiteral("AR PL UMing HK"), QStringLiteral("Noto Serif CJK HK")},
    QStringLiteral(":/support_window/pictures/zh_HK/"),
};

// The variables that name the user's language, in the order they are read: the first that is set
// and not empty decides. Each is a column of the table below.
constexpr std::array<const char*, 4> kLanguageVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                           "LANG"};

// Runs `action`; reads the modal box or dialog that it opens through `read`, which answers it.
// Gives whether such a box was shown. The check is dropped with this call when none was, so it
// can never run later against the variables of a call that has returned.
template <typename Box>
bool WithNextModal(const std::function<void()>& action, const std::function<void(Box&)>& read) {
  bool shown = false;
  QObject check_lifetime;
  QTimer::singleShot(0, &check_lifetime, [&] {
    auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = true;
    read(*box);
  });
  action();
  return shown;
}

}  // namespace

// Lets a Texts travel through the test table's columns, which store their values as QVariant. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Texts)

class TraditionalWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void windowsSpeakTheLanguagesScript_data() {
    for (const char* variable : kLanguageVariables) QTest::addColumn<QByteArray>(variable);
    QTest::addColumn<Texts>("texts");
    // Each row sets the variables it names and leaves the others unset.
    const auto row = [](std::initializer_list<std::pair<const char*, const char*>> set,
                        const Texts& texts) {
      QByteArrayList named;
      for (const auto& [variable, value] : set) named << QByteArray(variable) + '=' + value;
      QTestData& data = QTest::newRow(named.join(' ').constData());
      for (const char* variable : kLanguageVariables) {
        QByteArray value;
        for (const auto& [name, set_value] : set) {
          if (qstrcmp(name, variable) == 0) value = set_value;
        }
        data << value;
      }
      data << texts;
    };
    row({{"LANG", "zh_TW.UTF-8"}}, kTaiwan);
    row({{"LC_ALL", "zh_TW.UTF-8"}}, kTaiwan);
    row({{"LC_MESSAGES", "zh_TW.Big5"}}, kTaiwan);
    row({{"LANG", "zh_HK.UTF-8"}}, kHongKong);
    row({{"LANG", "zh_MO.UTF-8"}}, kHongKong);
    row({{"LANG", "zh_CN.UTF-8"}}, kSimplified);
    row({{"LANG", "C"}}, kSimplified);
    row({{"LANG", "en_US.UTF-8"}}, kSimplified);
    // Two or three at once: LC_ALL over LC_MESSAGES over LANG, an empty one as if unset.
    row({{"LC_ALL", "zh_TW.UTF-8"}, {"LC_MESSAGES", "zh_HK.UTF-8"}, {"LANG", "zh_CN.UTF-8"}},
        kTaiwan);
    row({{"LC_ALL", "zh_HK.UTF-8"}, {"LANG", "zh_TW.UTF-8"}}, kHongKong);
    row({{"LC_ALL", "zh_CN.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, kSimplified);
    row({{"LC_MESSAGES", "zh_HK.UTF-8"}, {"LANG", "zh_TW.UTF-8"}}, kHongKong);
    row({{"LC_MESSAGES", "C"}, {"LANG", "zh_TW.UTF-8"}}, kSimplified);
    row({{"LC_ALL", ""}, {"LC_MESSAGES", "zh_TW.UTF-8"}, {"LANG", "zh_HK.UTF-8"}}, kTaiwan);
    // LANGUAGE, as gettext reads it: its first Chinese entry before the locale, none under C.
    row({{"LANGUAGE", "zh_TW:zh"}, {"LANG", "en_US.UTF-8"}}, kTaiwan);
    row({{"LANGUAGE", "en_GB:zh_HK"}, {"LANG", "zh_TW.UTF-8"}}, kHongKong);
    row({{"LANGUAGE", "en_US:fr"}, {"LC_ALL", "zh_HK.UTF-8"}}, kHongKong);
    row({{"LANGUAGE", "zh_CN:zh_TW"}, {"LC_MESSAGES", "zh_HK.UTF-8"}}, kSimplified);
    row({{"LANGUAGE", "zh_TW"}, {"LANG", "C"}}, kSimplified);
    row({{"LANGUAGE", "zh_TW"}}, kSimplified);
    row({{"LANGUAGE", "yue_HK"}, {"LANG", "de_DE.UTF-8"}}, kHongKong);
  }

  void windowsSpeakTheLanguagesScript() {
    QFETCH(Texts, texts);
    for (const char* variable : kLanguageVariables) {
      const QByteArray& value =
          *static_cast<const QByteArray*>(QTest::qData(variable, QMetaType::QByteArray));
      if (value.isNull()) {
        qunsetenv(variable);
      } else {
        qputenv(variable, value);
      }
    }
    // The program's own start.
    QPointer<main_window::Form1> started = &app::ShowMainWindow(*qApp);
    const auto delete_window = qScopeGuard([&started] { delete started.data(); });
    main_window::Form1& window = *started;
    const auto* tabs = window.findChild<QTabBar*>();
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(0), texts.first_tab);
    QCOMPARE(tabs->tabText(3), texts.profit_tab);
    QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("Command2"))->text(), texts.clear);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
             texts.original_price_hint);
    QCOMPARE(window.findChild<QCheckBox*>(QStringLiteral("Check1"))->text(), texts.pin);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(), texts.contact);
    QCOMPARE(QCoreApplication::translate("Form1", "此桌面不允许程序将窗口保持在最前，顶置不可用"),
             texts.pin_unavailable_tip);
    QVERIFY(texts.faces.contains(main_window::ResultFont().families().value(0)));

    auto* confirmation = window.findChild<QCheckBox*>(QStringLiteral("Check2"));
    QCOMPARE(confirmation->text(), texts.confirmation);
    confirmation->setChecked(true);
    QString title, sentence, button;
    const bool summary_shown = WithNextModal<QMessageBox>(
        [&] { window.findChild<QPushButton*>(QStringLiteral("Command1"))->click(); },
        [&](QMessageBox& box) {
          title = box.windowTitle();
          sentence = box.text();
          button = box.buttons().value(0)->text();
          box.buttons().value(0)->click();
        });
    QVERIFY2(summary_shown, "Calculate with 确认提示 ticked showed no summary");
    QCOMPARE(title, QStringLiteral("Zorvane1.3.3Plurimo"));
    QVERIFY2(sentence.startsWith(texts.summary_start), qPrintable(sentence));
    QCOMPARE(button, texts.summary_button);

    auto* field = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QVERIFY2(menu->actions().value(0)->text().contains(texts.undo_has),
             qPrintable(menu->actions().value(0)->text()));

    // The support window that closing the main window hands over to.
    window.close();
    std::unique_ptr<support_window::Form2> support;  // deleted without its closing prompt
    for (QWidget* shown : QApplication::topLevelWidgets()) {
      if (auto* form = qobject_cast<support_window::Form2*>(shown)) support.reset(form);
    }
    QVERIFY(support);
    QCOMPARE(support->windowTitle(), texts.support_title);
    for (const QString& name : {QStringLiteral("Image1"), QStringLiteral("Image2")}) {
      const QImage drawn(texts.pictures + name.toLower() + QStringLiteral(".jpg"));
      QVERIFY(!drawn.isNull());
      // Traditional pictures are drawn anew, not copies of the Simplified ones.
      const QImage simplified(kSimplified.pictures + name.toLower() + QStringLiteral(".jpg"));
      QCOMPARE(drawn == simplified, texts.pictures == kSimplified.pictures);
      QVERIFY2(support->findChild<QLabel*>(name)->pixmap().toImage() == drawn, qPrintable(name));
    }
    QString prompt_title, prompt, yes, no;
    const bool prompt_shown = WithNextModal<QDialog>(
        [&] { support_window::AskClosingPrompt(support.get()); },
        [&](QDialog& box) {
          prompt_title = box.windowTitle();
          prompt = box.findChild<QLabel*>(QStringLiteral("prompt"))->text();
          auto* yes_button = box.findChild<QPushButton*>(QStringLiteral("yes"));
          yes = yes_button->text();
          no = box.findChild<QPushButton*>(QStringLiteral("no"))->text();
          yes_button->click();
        });
    QVERIFY2(prompt_shown, "closing the support window asked nothing");
    QCOMPARE(prompt_title, texts.prompt_title);
    QCOMPARE(prompt, texts.prompt);
    QCOMPARE(yes, texts.yes);
    QCOMPARE(no, texts.no);
  }

  // Qt Test calls this after each row. Without it a Traditional catalogue would stay installed,
  // and since Simplified installs none of its own for the windows, the LANG=zh_CN.UTF-8 row would
  // show 計算折扣 instead of 计算折扣.
  void cleanup() {
    // The loaders make each translator a child of the application, which is how they are found
    // here.
    for (auto* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }
};

QTEST_MAIN(TraditionalWindowsTest)
#include "traditional_windows_test.moc"
