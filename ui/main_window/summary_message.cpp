#include "ui/main_window/summary_message.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "ui/main_window/application_title.h"
#include "ui/main_window/window_fields.h"

namespace main_window {
namespace {

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Copies the whole sentence on Ctrl+C, wherever the focus is in the box.
class CopyWholeSentence : public QObject {
 public:
  CopyWholeSentence(const std::function<QString()>& sentence, QObject* parent)
      : QObject(parent), sentence_(sentence) {}

  bool eventFilter(QObject*, QEvent* event) override {
    const bool is_key =
        event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!is_key || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) return false;
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();  // a key press follows; no shortcut of the box's widgets takes it
      return true;
    }
    QGuiApplication::clipboard()->setText(sentence_());
    return true;
  }

 private:
  const std::function<QString()> sentence_;
};

}  // namespace

std::u16string ShortenedForDisplay(std::u16string_view text) {
  constexpr std::size_t kLongest = kLongestShownField;
  if (text.size() <= kLongest) return std::u16string(text);
  std::size_t head = (kLongest - 1) / 2;
  std::size_t tail_start = text.size() - (kLongest - 1 - head);
  if (IsHighSurrogate(text[head - 1])) --head;         // keep the pair out of the head
  if (IsLowSurrogate(text[tail_start])) ++tail_start;  // and out of the tail
  std::u16string shown(text.substr(0, head));
  shown += u'\u2026';
  shown += text.substr(tail_start);
  return shown;
}

core::InMemoryFields ShownFields(const WindowFields& fields) {
  core::InMemoryFields shown;
  for (std::size_t index = 0; index < core::kFieldCount; ++index) {
    const auto field = static_cast<core::Field>(index);
    const QString text = fields.Text(field);  // shared with the control, not copied
    shown.Write(field, ShortenedForDisplay(std::u16string_view(
                           reinterpret_cast<const char16_t*>(text.utf16()), text.size())));
  }
  return shown;
}

void ShowSummaryMessage(const std::function<QString()>& sentence, const QString& shown,
                        QWidget* parent) {
  QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, shown, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  auto* copy = new CopyWholeSentence(sentence, &box);
  box.installEventFilter(copy);
  for (QWidget* child : box.findChildren<QWidget*>()) child->installEventFilter(copy);
  box.exec();
}

}  // namespace main_window
