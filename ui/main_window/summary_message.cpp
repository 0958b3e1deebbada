/*
 * Runs a modal plain-text message box and turns the copy key into a copy of the whole sentence.
 * One event filter, installed on the box and on the widgets inside it, calls the sentence function
 * only when a copy is asked for, so the unshortened text is not built before that. The filter
 * belongs to the box, which lives on the stack, so both are gone on return.
 */
#include "ui/main_window/summary_message.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "ui/main_window/application_title.h"

namespace main_window {
namespace {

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

void ShowSummaryMessage(const std::function<QString()>& sentence, const QString& shown,
                        QWidget* parent) {
  QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, shown, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("SummaryMessage", "确定"));
  auto* copy = new CopyWholeSentence(sentence, &box);
  box.installEventFilter(copy);
  // A key goes first to the child that has the focus, so each child needs the filter as well. This
  // comes after the text, flags and button are set, when those children exist.
  for (QWidget* child : box.findChildren<QWidget*>()) child->installEventFilter(copy);
  box.exec();
}

}  // namespace main_window
