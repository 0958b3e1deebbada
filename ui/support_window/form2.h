// The support window: two pictures under the caption "关注作者更新，打赏作者", above all other
// windows from its first appearance. Every close asks whether to quit or to close only this
// window; both answers end the program, since the main window is gone by then.
#pragma once

#include <QWidget>
#include <memory>

#include "core/script.h"

namespace Ui {
class Form2;
}

namespace support_window {

class Form2 : public QWidget {
  Q_OBJECT

 public:
  // Creates the window with its pictures, whose drawn text is in `script`, and makes it topmost;
  // it deletes itself once closed.
  explicit Form2(core::Script script = core::Script::kSimplified, QWidget* parent = nullptr);
  ~Form2() override;

  // Moves `window` into the topmost group, or with `topmost` false out of it to stand above the
  // other ordinary windows; position and size stay.
  static void SetTopmostWindow(QWidget& window, bool topmost = true);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();
  void ShowPicturesIn(core::Script script);
  // The closing prompt: No ends the program at once; Yes hides the window and lets it close.
  // Each close asks once: a close request while the prompt is open is ignored, and one after
  // the answer Yes only lets the window finish closing.
  void Form_Unload(QCloseEvent* event);

  enum class Closing { No, Asking, Answered };

  std::unique_ptr<Ui::Form2> ui_;
  Closing closing_ = Closing::No;
};

}  // namespace support_window
