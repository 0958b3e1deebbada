#include "ui/main_window/design_colours.h"

#include <QColor>
#include <QEvent>
#include <QObject>
#include <QPalette>
#include <QWidget>
#include <array>
#include <vector>

namespace main_window {
namespace {

// Each design colour and its light twin for a dark ground: 5.9:1 and 4.8:1 on the tab page of a
// dark Fusion palette (#424242), more on its window (#353535) and fields; the red light enough
// that the thin strokes of the results' serif face keep 4.5:1 too.
struct DesignColour {
  QColor design;
  QColor on_dark;
};
const std::array kDesignColours = {
    DesignColour{QColor(255, 0, 0), QColor(0xff, 0xb3, 0xb3)},
    DesignColour{QColor(0, 0, 255), QColor(0x8a, 0xb4, 0xf8)},
};

// A control whose text colour the design fixes: a caption's WindowText, a field's Text.
struct FixedColour {
  QWidget* control;
  QPalette::ColorRole role;
  DesignColour colour;
};

class DesignColourKeeper : public QObject {
 public:
  explicit DesignColourKeeper(QWidget* window) : QObject(window), window_(window) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
      for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        if (!(control->palette().resolveMask() & (QPalette::ResolveMask{1} << role))) continue;
        for (const DesignColour& colour : kDesignColours) {
          if (control->palette().color(QPalette::Active, role) == colour.design) {
            fixed_.push_back({control, role, colour});
          }
        }
      }
    }
    Apply();
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::PaletteChange) Apply();
    return false;
  }

 private:
  void Apply() {
    // The ground of the captions; the fields' own is darker still on every dark palette.
    const bool dark = window_->palette().color(QPalette::Window).lightnessF() < 0.5;
    for (const FixedColour& fixed : fixed_) {
      QPalette palette = fixed.control->palette();
      const QColor shown = dark ? fixed.colour.on_dark : fixed.colour.design;
      for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, fixed.role, shown);
      }
      fixed.control->setPalette(palette);
    }
  }

  QWidget* window_;
  std::vector<FixedColour> fixed_;
};

}  // namespace

void KeepDesignColoursLegible(QWidget* window) { new DesignColourKeeper(window); }

}  // namespace main_window
