/*
 * Builds the main window from its generated form and links its controls to the calculations in
 * core. A changed input text calls its tab's recalculation on fields_, the object through which
 * core reaches the controls. The Calculate buttons run the same recalculation and may then show a
 * summary, while the Clear buttons empty a tab through the same text signals. The constructor
 * depends on its order: controls first, then the steps that search or measure them, signals last.
 * Closing hides the window, opens the support window once and lets Qt delete this one.
 */
#include "ui/main_window/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QScreen>

#include "core/summary.h"
#include "ui/main_window/application_title.h"
#include "ui/main_window/blink_frames.h"
#include "ui/main_window/design_colours.h"
#include "ui/main_window/desktop_conventions.h"
#include "ui/main_window/fonts.h"
#include "ui/main_window/summary_message.h"
#include "ui/main_window/text_script.h"
#include "ui/main_window/window_fields.h"
#include "ui/platform/window_stacking.h"
#include "ui/support_window/form2.h"
#include "ui_form1.h"

namespace main_window {
namespace {

// Shown after "作者微信：". A neutral placeholder, not anyone's account.
const QString kContactHandle = QStringLiteral("example_id");

// The application icon from raw RGBA pixels, so that no image decoder is loaded at start-up.
QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) {
    const QByteArray pixels =
        QResource(QStringLiteral(":/main_window/icons/app-%1.rgba").arg(size)).uncompressedData();
    // The image only borrows the bytes of `pixels`, read as `size` rows of `size` four-byte
    // pixels: 16 × 16 × 4 = 1024 bytes for the smallest icon.
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size,
                       QImage::Format_RGBA8888);
    // The deep copy owns its pixels, so nothing kept in the icon points into `pixels`, which dies
    // at the end of each round.
    icon.addPixmap(QPixmap::fromImage(image.copy()));
  }
  return icon;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::Form1>()) {
  // Before the controls exist, so that they lay their texts out once, in this font.
  setFont(InterfaceFont());
  ui_->setupUi(this);
  KeepDesignColoursLegible(this);
  // Qt deletes the window after an accepted close, so it has to be created with new, not on the
  // stack.
  setAttribute(Qt::WA_DeleteOnClose);
  // Pages are found among the strip's existing children, so this must follow setupUi; earlier
  // there would be none to adopt.
  ui_->SSTab1->AdoptPages();
  fields_ = std::make_unique<WindowFields>(*this);

  setWindowTitle(kApplicationTitle);
  setWindowIcon(ApplicationIcon());
  // Sizable, with a minimize button and no maximize button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  const QFont result_font = ResultFont();
  for (QWidget* control : findChildren<QWidget*>()) {
    // A control without this property yields an invalid variant, which reads as false, and keeps
    // the interface font.
    if (control->property("resultFont").toBool()) control->setFont(result_font);
  }
  ui_->Label1->setText(QCoreApplication::translate("Form1", "作者微信：") + kContactHandle);
  // Must follow the font loop: controls grow by the metrics of their current font, and the result
  // font is larger than the interface font.
  AddDesktopConventions(*this);
  PaintBlinksFromPictures(*this);
  // Sizable, but never smaller than its designed client area, which shows every control.
  setMinimumSize(size());
  if (!platform::CanSetWindowPos()) {
    // Say so rather than show a tick that keeps nothing on top (native Wayland).
    ui_->Check1->setEnabled(false);
    ui_->Check1->setToolTip(
        QCoreApplication::translate("Form1", "此桌面不允许程序将窗口保持在最前，顶置不可用"));
  }

  // On an available area of 1920 × 1040 at the origin, a 400 × 300 window moves to (959 - 199, 519
  // - 149) = (760, 370). Without a screen the window system's placement stands.
  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  // The strip passes the focus to its tab bar, its focus proxy.
  ui_->SSTab1->setFocus();
  // Last, so that no text set during construction starts a recalculation, and fields_ exists
  // before any handler uses it.
  ConnectHandlers();
}

// Defined here, where Ui::Form1 and WindowFields are complete types; the header only declares
// them, and unique_ptr needs the full type to delete its object.
Form1::~Form1() = default;

void Form1::ConnectHandlers() {
  // Only inputs are connected. The results Text3, Text6, Text9 and Text12 are not, so writing one
  // starts no further recalculation.
  connect(ui_->Text1, &QLineEdit::textChanged, this, &Form1::Text1_Change);
  connect(ui_->Text2, &QLineEdit::textChanged, this, &Form1::Text2_Change);
  connect(ui_->Text4, &QLineEdit::textChanged, this, &Form1::Text4_Change);
  connect(ui_->Text5, &QLineEdit::textChanged, this, &Form1::Text5_Change);
  connect(ui_->Text7, &QLineEdit::textChanged, this, &Form1::Text7_Change);
  connect(ui_->Text8, &QLineEdit::textChanged, this, &Form1::Text8_Change);
  connect(ui_->Text10, &QLineEdit::textChanged, this, &Form1::Text10_Change);
  connect(ui_->Text11, &QLineEdit::textChanged, this, &Form1::Text11_Change);
  connect(ui_->Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
  connect(ui_->Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
  connect(ui_->Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
  connect(ui_->Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
  connect(ui_->Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
  connect(ui_->Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
  connect(ui_->Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
  connect(ui_->Command8, &QPushButton::clicked, this, &Form1::Command8_Click);
  connect(ui_->Check1, &QCheckBox::clicked, this, &Form1::Check1_Click);
}

void Form1::Text1_Change() {
  core::RecalcDiscount(*fields_);
}
void Form1::Text2_Change() {
  core::RecalcDiscount(*fields_);
}
void Form1::Text4_Change() {
  core::RecalcOriginalPrice(*fields_);
}
void Form1::Text5_Change() {
  core::RecalcOriginalPrice(*fields_);
}
void Form1::Text7_Change() {
  core::RecalcCurrentPrice(*fields_);
}
void Form1::Text8_Change() {
  core::RecalcCurrentPrice(*fields_);
}
void Form1::Text10_Change() {
  core::RecalcProfit(*fields_);
}
void Form1::Text11_Change() {
  core::RecalcProfit(*fields_);
}

void Form1::Command1_Click() {
  Calculate(core::RecalcDiscount, core::DiscountSummary);
}
void Form1::Command3_Click() {
  Calculate(core::RecalcOriginalPrice, core::OriginalPriceSummary);
}
void Form1::Command5_Click() {
  Calculate(core::RecalcCurrentPrice, core::CurrentPriceSummary);
}
void Form1::Command7_Click() {
  Calculate(core::RecalcProfit, core::ProfitSummary);
}

void Form1::Calculate(Recalc recalc, Summary summary) {
  recalc(*fields_);
  if (ui_->Check2->checkState() != Qt::Checked) return;
  const core::Script script = TextScript();
  // The lambda holds references to locals of this call, which works because the box is modal and
  // returns only once dismissed.
  ShowSummaryMessage([&] { return QString::fromStdU16String(summary(*fields_, script)); },
                     QString::fromStdU16String(
                         summary(core::ShortenedForDisplay(*fields_), script)),
                     this);
}

void Form1::Command2_Click() {
  Clear(ui_->Text1, ui_->Text2, ui_->Text3, ui_->Label8);
}
void Form1::Command4_Click() {
  Clear(ui_->Text4, ui_->Text5, ui_->Text6, ui_->Label15);
}
void Form1::Command6_Click() {
  Clear(ui_->Text7, ui_->Text8, ui_->Text9, ui_->Label22);
}
// This tab has no saving caption to empty, hence the null pointer.
void Form1::Command8_Click() {
  Clear(ui_->Text10, ui_->Text11, ui_->Text12, nullptr);
}

// The result and saving go last because emptying an input recalculates at once, with the second
// input still filled after the first is emptied; whatever that writes is then wiped. An input that
// is already empty emits no signal.
void Form1::Clear(QLineEdit* first, QLineEdit* second, QLineEdit* result, QLabel* saving) {
  first->setText(QString());
  second->setText(QString());
  result->setText(QString());
  if (saving) saving->setText(QString());
}

void Form1::closeEvent(QCloseEvent* event) {
  Form_Unload(event);
}

void Form1::Form_Unload(QCloseEvent* event) {
  if (!handed_over_) {
    // Set before anything else, so that a close request arriving during the handover finds it
    // done.
    handed_over_ = true;
    hide();
    // Modeless and without an owner; it is shown before this window closes, so the program
    // does not end with the main window.
    (new support_window::Form2(TextScript()))->show();
  }
  event->accept();
}

void Form1::Check1_Click() {
  // clicked arrives after the box has toggled, so checkState is already the new state.
  platform::SetWindowPos(*this, ui_->Check1->checkState() == Qt::Checked
                                    ? platform::InsertAfter::Topmost
                                    : platform::InsertAfter::Bottom);
}

}  // namespace main_window
