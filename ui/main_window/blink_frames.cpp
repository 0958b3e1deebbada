#include "ui/main_window/blink_frames.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <array>

namespace main_window {
namespace {

// Shorter texts are painted by Qt every time: measuring them costs next to nothing.
constexpr qsizetype kLongText = 4096;

class BlinkFrames final : public QObject {
 public:
  explicit BlinkFrames(QLineEdit& box) : QObject(&box), box_(box) {
    box.installEventFilter(this);
    // Changes made by the program, which raise no event of the box.
    connect(&box, &QLineEdit::textChanged, this, &BlinkFrames::Forget);
    connect(&box, &QLineEdit::cursorPositionChanged, this, &BlinkFrames::Forget);
    connect(&box, &QLineEdit::selectionChanged, this, &BlinkFrames::Forget);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) {
      Forget();
      return false;
    }
    if (qt_paints_ || box_.text().size() < kLongText) return false;
    // Only a painting of the cursor alone, with nothing changed since the last one, is the
    // cursor's blink; any other (a style's animation frame, say, which raises no event of the
    // box) is Qt's, and the box may look different after it.
    if (!IsCursorOnly(*static_cast<QPaintEvent*>(event))) {
      Forget();
      return false;
    }
    phase_ = pictures_valid_ ? 1 - phase_ : 0;
    pictures_valid_ = true;
    QImage& picture = pictures_[phase_];
    if (!picture.isNull()) {
      QPainter(&box_).drawImage(0, 0, picture);
      return true;
    }
    qt_paints_ = true;
    QCoreApplication::sendEvent(&box_, event);
    qt_paints_ = false;
    picture = PaintedByQt();
    return true;
  }

 private:
  void Forget() {
    pictures_valid_ = false;
    pictures_ = {};
  }

  bool IsCursorOnly(const QPaintEvent& paint) const {
    const QRect cursor = box_.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return paint.region().subtracted(cursor).isEmpty();
  }

  // The box as it now stands in the window's backing store, where Qt has just painted it; a
  // null picture (so that Qt paints every time) where the backing store is not an image.
  QImage PaintedByQt() const {
    QBackingStore* store = box_.backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return {};
    const auto& window_image = *static_cast<QImage*>(device);
    const qreal ratio = window_image.devicePixelRatio();
    const QRect area(box_.mapTo(box_.window(), QPoint()) * ratio, box_.size() * ratio);
    if (!window_image.rect().contains(area)) return {};
    QImage picture = window_image.copy(area);
    picture.setDevicePixelRatio(ratio);
    return picture;
  }

  QLineEdit& box_;
  std::array<QImage, 2> pictures_;
  int phase_ = 0;
  bool pictures_valid_ = false;
  bool qt_paints_ = false;  // the painting that the filter passes on to Qt
};

}  // namespace

void PaintBlinksFromPictures(QWidget& window) {
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) new BlinkFrames(*box);
}

}  // namespace main_window
