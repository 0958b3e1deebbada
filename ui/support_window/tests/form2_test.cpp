// The support window and its closing prompt. The two ways out of the program run in child
// processes of this test (the same binary, told which way by FORM2_TEST_WAY_OUT), since the
// answer No ends the process at once.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "ui/platform/window_stacking.h"
#include "ui/support_window/closing_prompt.h"
#include "ui/support_window/form2.h"

namespace support_window {
namespace {

constexpr auto kPrompt =
    u"您是要退出还是仅关闭此窗口？点击[是]仅关闭此窗体，点击[否]关闭所有窗体并退出程序";

QPushButton* Button(QDialog& box, const char* name) {
  return box.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Runs `check` on the closing prompt once it is open. A prompt that `check` leaves open (a
// failed check returns early) is answered Yes, so that the test goes on.
void OnNextBox(std::function<void(QDialog&)> check) {
  QTimer::singleShot(0, [check = std::move(check)] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    QVERIFY(box);
    check(*box);
    if (box->isVisible()) Button(*box, "yes")->click();
  });
}

void Say(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The child process: shows the support window, closes it and answers the prompt. Every event
// that reaches the window after the answer, and the normal end of the process, are reported.
int RunWayOut(const QByteArray& way) {
  static bool answered = false;
  auto* form = new Form2();
  form->show();
  struct Reporter : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (answered) std::printf("event after the answer: %d\n", int(event->type()));
      return false;
    }
  } reporter;
  form->installEventFilter(&reporter);
  std::atexit([] { Say("exit handlers ran"); });

  QTimer::singleShot(0, form, &QWidget::close);  // opens the prompt before the next timer runs
  OnNextBox([way](QDialog& box) {
    Say("prompt shown");
    answered = true;
    if (way == "no") {
      QTest::keyClick(&box, Qt::Key_Return);
    } else {
      Button(box, "yes")->click();
    }
  });
  const int status = QApplication::exec();
  Say("event loop ended");
  return status;
}

}  // namespace

class Form2Test : public QObject {
  Q_OBJECT

 private slots:
  void windowIsFixedTopmostAndCaptioned() {
    Form2 form;
    QVERIFY(platform::IsTopmost(form));  // before the first show
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("关注作者更新\uFF0C打赏作者"));
    QCOMPARE(form.windowTitle().size(), 11);
    QCOMPARE(form.size(), QSize(687, 301));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(platform::IsTopmost(form));
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    for (int side : {16, 24, 32, 48, 256}) QVERIFY(sizes.contains(QSize(side, side)));
  }

  void picturesShowAtTheirNaturalSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("Image1") << "Image1" << QRect(0, 0, 300, 300);
    QTest::newRow("Image2") << "Image2" << QRect(304, 24, 381, 260);
  }
  void picturesShowAtTheirNaturalSize() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    Form2 form;
    auto* picture = form.findChild<QLabel*>(name);
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), rect);
    QCOMPARE(picture->pixmap().size(), rect.size());
    QCOMPARE(picture->frameWidth(), 0);
    QVERIFY(!picture->hasScaledContents());
  }

  void SetTopmostWindowMovesIntoAndOutOfTheTopmostGroup() {
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Form2::SetTopmostWindow(window);
    QVERIFY(platform::IsTopmost(window));
    Form2::SetTopmostWindow(window, false);
    QVERIFY(!platform::IsTopmost(window));
    QVERIFY(window.isVisible());
  }

  void promptAsksWithItsOwnWords() {
    OnNextBox([](QDialog& box) {
      QCOMPARE(box.windowTitle(), QStringLiteral("确认..."));
      const auto* prompt = box.findChild<QLabel*>(QStringLiteral("prompt"));
      QCOMPARE(prompt->text(), QString::fromUtf16(kPrompt));
      QCOMPARE(prompt->text().size(), 42);
      QVERIFY(!prompt->wordWrap());
      QVERIFY(prompt->width() >= prompt->fontMetrics().horizontalAdvance(prompt->text()));
      QVERIFY(!box.findChild<QLabel*>(QStringLiteral("icon"))->pixmap().isNull());
      QCOMPARE(box.findChildren<QPushButton*>().size(), 2);
      QCOMPARE(Button(box, "yes")->text(), QStringLiteral("是"));
      QCOMPARE(Button(box, "no")->text(), QStringLiteral("否"));
      QVERIFY(Button(box, "no")->isDefault());
      QVERIFY(!box.windowFlags().testFlag(Qt::WindowCloseButtonHint));
      // The focus starts on No; one Tab moves it to Yes, which Space presses.
      QCOMPARE(box.focusWidget(), Button(box, "no"));
      QTest::keyClick(&box, Qt::Key_Tab);
      QCOMPARE(box.focusWidget(), Button(box, "yes"));
      QTest::keyClick(box.focusWidget(), Qt::Key_Space);
    });
    QCOMPARE(AskClosingPrompt(nullptr), ClosingAnswer::Yes);
  }

  void promptIsDismissedOnlyByAnAnswer() {
    bool still_open_after_escape_and_close = false;
    OnNextBox([&](QDialog& box) {
      QTest::keyClick(&box, Qt::Key_Escape);
      box.close();
      QCoreApplication::processEvents();
      still_open_after_escape_and_close = box.isVisible();
      QTest::keyClick(&box, Qt::Key_Return);  // the default answer
    });
    QCOMPARE(AskClosingPrompt(nullptr), ClosingAnswer::No);
    QVERIFY(still_open_after_escape_and_close);
  }

  void eachCloseAsksOnce() {
    Form2 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int prompts = 0;
    bool second_close_ignored = false;
    OnNextBox([&](QDialog& box) {
      ++prompts;
      // A close request while the prompt is open opens no second prompt and is ignored. Should
      // a second prompt open, it is counted and answered, so that the test does not hang.
      QTimer::singleShot(0, [&] {
        auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (other && other != &box) {
          ++prompts;
          Button(*other, "yes")->click();
        }
      });
      QCloseEvent while_asking;
      QCoreApplication::sendEvent(&form, &while_asking);
      second_close_ignored = !while_asking.isAccepted();
      Button(box, "yes")->click();
    });
    QCloseEvent first;
    QCoreApplication::sendEvent(&form, &first);
    QVERIFY(first.isAccepted());
    QVERIFY(second_close_ignored);
    QVERIFY(!form.isVisible());
    // After the answer Yes a further request only lets the window finish closing.
    QCloseEvent after_answer;
    QCoreApplication::sendEvent(&form, &after_answer);
    QVERIFY(after_answer.isAccepted());
    QCoreApplication::processEvents();
    QCOMPARE(prompts, 1);
  }

  void answerNoEndsTheProgramAtOnce() {
    const auto [exit_code, output] = RunChild("no");
    QCOMPARE(exit_code, 0);
    QCOMPARE(output, QStringLiteral("prompt shown\n"));
  }

  void answerYesEndsTheEventLoopNormally() {
    const auto [exit_code, output] = RunChild("yes");
    QCOMPARE(exit_code, 0);
    QVERIFY2(output.startsWith(QStringLiteral("prompt shown\n")), qPrintable(output));
    QVERIFY2(output.endsWith(QStringLiteral("event loop ended\nexit handlers ran\n")),
             qPrintable(output));
  }

 private:
  // Runs this binary as a child that takes the given way out; gives its exit code and output.
  static std::pair<int, QString> RunChild(const QString& way) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FORM2_TEST_WAY_OUT"), way);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(20000) || child.exitStatus() != QProcess::NormalExit) {
      return {-1, QStringLiteral("the child did not end normally")};
    }
    return {child.exitCode(), QString::fromUtf8(child.readAllStandardOutput())};
  }
};

}  // namespace support_window

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QByteArray way = qgetenv("FORM2_TEST_WAY_OUT");
  if (!way.isEmpty()) return support_window::RunWayOut(way);
  support_window::Form2Test test;
  return QTest::qExec(&test, argc, argv);
}

#include "form2_test.moc"
