// The calculators' fields as the main window's own controls: every read takes the control's
// current text, so text typed into a result field is what the next recomputation sees.
#pragma once

#include <array>

#include "core/calculator.h"

class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace main_window {

class WindowFields final : public core::CalculatorFields {
 public:
  // Finds each field's text box or label among the window's children by its control name.
  explicit WindowFields(const QWidget& window);

  std::u16string Read(core::Field field) const override;
  // Writing a result field or a saving caption starts nothing: neither has a change handler.
  void Write(core::Field field, std::u16string_view text) override;

 private:
  QString Text(core::Field field) const;

  std::array<QLineEdit*, core::kFieldCount> text_boxes_{};
  std::array<QLabel*, core::kFieldCount> labels_{};
};

}  // namespace main_window
