#include "ui/main_window/desktop_conventions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QtMath>
#include <algorithm>

namespace main_window {
namespace {

// Digits, the point and the signs, in ASCII or full-width as a Chinese input method types them.
bool IsDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'\uFF10' && c <= u'\uFF19');
}
bool IsNumberPart(QChar c) {
  return IsDigit(c) || c == u'.' || c == u'\uFF0E';
}
bool IsSign(QChar c) {
  return c == u'-' || c == u'+' || c == u'\uFF0D' || c == u'\uFF0B';
}

// The run of number characters (digits and points) around `position` in `text`, with the sign
// just before it, as {start, length}; length 0 where no digit stands there.
struct TextRun {
  int start = 0;
  int length = 0;
};
TextRun NumberAround(const QString& text, int position) {
  if (position < text.size() && IsSign(text[position])) ++position;  // goes with what follows
  int start = position;
  while (start > 0 && IsNumberPart(text[start - 1])) --start;
  int end = position;
  while (end < text.size() && IsNumberPart(text[end])) ++end;
  if (std::none_of(text.begin() + start, text.begin() + end, IsDigit)) return {};
  if (start > 0 && IsSign(text[start - 1])) --start;
  return {start, end - start};
}

class Conventions : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* press = static_cast<QKeyEvent*>(event);
      auto* button = qobject_cast<QPushButton*>(watched);
      const bool enter = press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter;
      // Enter of the keypad comes with the keypad modifier; no other modifier may be held.
      if (button && enter && (press->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        button->click();
        return true;
      }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
      if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        auto* click = static_cast<QMouseEvent*>(event);
        static_cast<QObject*>(edit)->event(event);  // Qt's own word selection first
        const int position = edit->cursorPositionAt(click->position().toPoint());
        const TextRun number = NumberAround(edit->text(), position);
        if (number.length > 0) edit->setSelection(number.start, number.length);
        return true;
      }
    }
    return false;
  }
};

// Gives a text box the left-to-right direction of a Windows text box, whose text runs the
// control's way and not its content's. Qt would otherwise take the direction from the text's
// first letter of a strong direction, and look for it each time it places the cursor (on every
// blink): through the whole text where it has none, as in a long number. The direction key is
// the only way in that Qt offers.
void MakeLeftToRight(QLineEdit& edit) {
  QKeyEvent direction(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
  QCoreApplication::sendEvent(&edit, &direction);
}

// The height of one line of text in the font of `metrics`, as Qt lays out a single-line label:
// its ascent and descent rounded up together, and not less than the font's rounded height. A
// label's own size hint gives the same for our captions, but shapes its text to find it, which
// at start would load the glyphs of every tab's captions.
int LineHeight(const QFontMetrics& metrics) {
  return std::max(metrics.height(), qCeil(QFontMetricsF(metrics).height()));
}

// Grows a control whose designed height is less than its text needs, keeping its vertical
// centre, so that its caption stays where it was designed and nothing of it is cut off. A label
// (single-line, as every label of the window) needs one line of its font, whether it holds text
// now or not (a saving caption).
void GrowToFit(QWidget& control) {
  const int needed = qobject_cast<QLabel*>(&control) ? LineHeight(control.fontMetrics())
                                                     : control.minimumSizeHint().height();
  const QRect designed = control.geometry();
  if (designed.height() >= needed) return;
  const int top = designed.top() - (needed - designed.height()) / 2;
  control.setGeometry(designed.left(), top, designed.width(), needed);
}

}  // namespace

void AddDesktopConventions(QWidget& window) {
  auto* conventions = new Conventions(&window);
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    button->installEventFilter(conventions);
  }
  for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
    edit->installEventFilter(conventions);
    MakeLeftToRight(*edit);
    GrowToFit(*edit);
  }
  for (QCheckBox* box : window.findChildren<QCheckBox*>()) GrowToFit(*box);
  for (QLabel* label : window.findChildren<QLabel*>()) GrowToFit(*label);
}

}  // namespace main_window
