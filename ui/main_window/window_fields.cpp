/*
 * Looks up each field's control by name once, then reads and writes through the stored pointers,
 * so the controls must outlive this object.
 */
#include "ui/main_window/window_fields.h"

#include <QLabel>
#include <QLineEdit>

namespace main_window {

WindowFields::WindowFields(const QWidget& window) {
  for (std::size_t i = 0; i < core::kFieldCount; ++i) {
    const auto name = QString::fromLatin1(core::FieldName(core::Field(i)));
    text_boxes_[i] = window.findChild<QLineEdit*>(name);
    labels_[i] = window.findChild<QLabel*>(name);
    // One of the two must exist: Text and Write fall back to the label without a null check.
    Q_ASSERT_X(text_boxes_[i] || labels_[i], "WindowFields", qPrintable(name));
  }
}

QString WindowFields::Text(core::Field field) const {
  const auto i = static_cast<std::size_t>(field);
  return text_boxes_[i] ? text_boxes_[i]->text() : labels_[i]->text();
}

std::u16string WindowFields::Read(core::Field field) const {
  return Text(field).toStdU16String();
}

void WindowFields::Write(core::Field field, std::u16string_view text) {
  const auto i = static_cast<std::size_t>(field);
  // The view need not end in NUL, so its length goes along.
  const QString value = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  if (text_boxes_[i]) {
    text_boxes_[i]->setText(value);
  } else {
    labels_[i]->setText(value);
  }
}

}  // namespace main_window
