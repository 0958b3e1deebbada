/*
 * Asks modally whether to close one window or quit, and turns the dialog's result code into a
 * ClosingAnswer. Each button ends the dialog through done() with its own code, which exec() hands
 * back to AskClosingPrompt. Escape and close requests are swallowed, so neither can produce a
 * code.
 */
#include "ui/support_window/closing_prompt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace support_window {
namespace {

// The box's results: the values of IDYES and IDNO.
constexpr int kYes = 6;
constexpr int kNo = 7;

// A message box that only an answer dismisses, with its prompt on one line (QMessageBox would
// wrap it, and would answer No on Escape or on a close request).
class PromptBox : public QDialog {
 public:
  explicit PromptBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("ClosingPrompt", "确认..."));
    // CustomizeWindowHint drops the default title bar buttons, leaving a title without a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    const int icon_size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                        .pixmap(icon_size, icon_size));
    auto* prompt = new QLabel(QCoreApplication::translate(
                                  "ClosingPrompt", "您是要退出还是仅关闭此窗口？点击[是]仅关闭此窗体，"
                                                   "点击[否]关闭所有窗体并退出程序"),
                              this);
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(this);
    auto* yes = buttons->addButton(QCoreApplication::translate("ClosingPrompt", "是"),
                                  QDialogButtonBox::YesRole);
    auto* no = buttons->addButton(QCoreApplication::translate("ClosingPrompt", "否"),
                                 QDialogButtonBox::NoRole);
    yes->setObjectName(QStringLiteral("yes"));
    no->setObjectName(QStringLiteral("no"));
    connect(yes, &QPushButton::clicked, this, [this] { done(kYes); });
    connect(no, &QPushButton::clicked, this, [this] { done(kNo); });
    // Enter pressed straight away answers No, which by the prompt's text quits the whole program.
    no->setDefault(true);
    no->setFocus();

    auto* layout = new QGridLayout(this);
    // Holds the dialog at its size hint, so the unwrapped prompt fits and the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(prompt, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    layout->setHorizontalSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) * 2);
  }

  // The base version would end exec() with 0, which AskClosingPrompt would take for Yes.
  void reject() override {}  // Escape

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

ClosingAnswer AskClosingPrompt(QWidget* parent) {
  PromptBox box(parent);
  // Only 7 gives No; 6, like every other code, gives Yes.
  return box.exec() == kNo ? ClosingAnswer::No : ClosingAnswer::Yes;
}

}  // namespace support_window
