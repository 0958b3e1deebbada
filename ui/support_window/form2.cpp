/*
 * Builds a fixed-size, centred window and makes it topmost before its first show. A close event
 * goes through closeEvent to Form_Unload, where closing_ decides whether to ask, refuse or accept.
 */
#include "ui/support_window/form2.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

#include "ui/platform/program_end.h"
#include "ui/platform/window_stacking.h"
#include "ui/support_window/closing_prompt.h"
#include "ui_form2.h"

namespace support_window {

Form2::Form2(core::Script script, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::Form2>()) {
  ui_->setupUi(this);
  // Needs the labels that setupUi has just created.
  ShowPicturesIn(script);
  // An accepted close() deletes the object, so an instance closed that way must come from new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(QIcon(QStringLiteral(":/support_window/pictures/form2.ico")));
  // A fixed single border: a close box with the system menu, no minimize, no maximize.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(size());
  if (const QScreen* screen = this->screen()) {
    // Subtracts half the window from the screen's middle: 1920x1040 available at (0,0) and a
    // 687x301 window give (959,519) - (343,150) = (616,369).
    move(screen->availableGeometry().center() - rect().center());
  }
  Form_Load();
}

// Defined here because unique_ptr needs the complete Ui::Form2 to delete it.
Form2::~Form2() = default;

void Form2::SetTopmostWindow(QWidget& window, bool topmost) {
  platform::SetWindowPos(
      window, topmost ? platform::InsertAfter::Topmost : platform::InsertAfter::NoTopmost);
}

void Form2::Form_Load() {
  SetTopmostWindow(*this, true);
}

// The form holds the pictures drawn in Simplified; Traditional readers get the region's own.
void Form2::ShowPicturesIn(core::Script script) {
  if (script == core::Script::kSimplified) return;
  // Any script other than Simplified and Taiwan takes the zh_HK folder.
  const QString folder = script == core::Script::kTaiwan
                             ? QStringLiteral(":/support_window/pictures/zh_TW/")
                             : QStringLiteral(":/support_window/pictures/zh_HK/");
  ui_->Image1->setPixmap(QPixmap(folder + QStringLiteral("image1.jpg")));
  ui_->Image2->setPixmap(QPixmap(folder + QStringLiteral("image2.jpg")));
}

void Form2::closeEvent(QCloseEvent* event) {
  Form_Unload(event);
}

void Form2::Form_Unload(QCloseEvent* event) {
  if (closing_ == Closing::Asking) {
    event->ignore();
    return;
  }
  if (closing_ == Closing::No) {
    // Set before the prompt opens, because its modal event loop can deliver another close event
    // into this function.
    closing_ = Closing::Asking;
    if (AskClosingPrompt(this) == ClosingAnswer::No) platform::EndProgramAtOnce();
    closing_ = Closing::Answered;
    hide();
  }
  event->accept();
}

}  // namespace support_window
