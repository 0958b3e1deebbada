// The main window: four calculator tabs, the options "顶置" (keep on top) and "确认提示" (show
// a summary on Calculate), and the contact line. All state lives in the controls' texts.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "core/calculator.h"
#include "core/script.h"

class QLabel;
class QLineEdit;

namespace Ui {
class Form1;
}

namespace main_window {

class WindowFields;

class Form1 : public QWidget {
  Q_OBJECT

 public:
  // Creates the window with its design-time texts; it deletes itself once closed.
  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  using Recalc = void (*)(core::CalculatorFields&);
  using Summary = std::u16string (*)(const core::CalculatorFields&, core::Script);

  // Each change of an input's text recomputes its tab at once, typed or assigned.
  void Text1_Change();
  void Text2_Change();
  void Text4_Change();
  void Text5_Change();
  void Text7_Change();
  void Text8_Change();
  void Text10_Change();
  void Text11_Change();

  // Calculate: recompute the tab, then show its summary when "确认提示" is checked.
  void Command1_Click();
  void Command3_Click();
  void Command5_Click();
  void Command7_Click();
  void Calculate(Recalc recalc, Summary summary);

  // Clear: empty the two inputs, the result and the saving, in that order; each emptied input
  // recomputes its tab before the next assignment.
  void Command2_Click();
  void Command4_Click();
  void Command6_Click();
  void Command8_Click();
  void Clear(QLineEdit* first, QLineEdit* second, QLineEdit* result, QLabel* saving);

  // "顶置": into the topmost group when checked, to the bottom of the z-order when unchecked.
  void Check1_Click();

  // Closing asks nothing: the window hides and the support window takes its place, once; a
  // further close request while the window is being destroyed opens nothing.
  void Form_Unload(QCloseEvent* event);

  void ConnectHandlers();

  std::unique_ptr<Ui::Form1> ui_;
  std::unique_ptr<WindowFields> fields_;
  bool handed_over_ = false;
};

}  // namespace main_window
