// A text box with a long text blinks from pictures, and only a blink does: a painting of the
// cursor's rectangle alone is served from the pictures, any other painting is Qt's. A style's
// animation frame (a hover or focus fade) repaints a box without any event of the box, and must
// show.
#include <QBackingStore>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QtTest>

#include "ui/main_window/blink_frames.h"

namespace main_window {
namespace {

// Fills every text box with a colour of its own, as an animating style draws the box in the
// moment's colour: the colour changes without an event of the box.
class PanelColourStyle final : public QProxyStyle {
 public:
  QColor panel = Qt::red;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_PanelLineEdit) {
      painter->fillRect(option->rect, panel);
    } else {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
  }
};

// A point of the cursor's rectangle (in the window) where the box shows its panel's colour,
// neither the cursor's line nor a digit, or (-1, -1).
QPoint PanelPointInCursor(const QImage& shown, const QWidget& box, const QRect& cursor,
                          const QColor& panel) {
  for (int y = cursor.top(); y <= cursor.bottom(); ++y) {
    for (int x = cursor.left(); x <= cursor.right(); ++x) {
      const QPoint point = box.mapTo(box.window(), QPoint(x, y));
      if (shown.pixelColor(point * shown.devicePixelRatio()) == panel) return point;
    }
  }
  return {-1, -1};
}

// Counts the paintings that reach Qt's own painting of the box.
class QtPaintings final : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

}  // namespace

class BlinkFramesTest : public QObject {
  Q_OBJECT

 private slots:
  void onlyTheCursorIsServedFromPictures_data() {
    QTest::addColumn<bool>("cursor_only");
    QTest::addColumn<bool>("served");
    QTest::newRow("a blink: the cursor's rectangle") << true << true;
    QTest::newRow("an animation frame: the whole box") << false << false;
  }
  void onlyTheCursorIsServedFromPictures() {
    QFETCH(bool, cursor_only);
    QFETCH(bool, served);
    PanelColourStyle style;
    QWidget window;
    window.resize(200, 60);
    QLineEdit box(&window);
    box.setStyle(&style);
    box.setGeometry(10, 10, 180, 30);
    QtPaintings qt_paintings;
    box.installEventFilter(&qt_paintings);  // before the pictures' filter: sees what passes it
    PaintBlinksFromPictures(window);
    box.setText(QString(5000, QLatin1Char('7')));
    box.setCursorPosition(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect cursor = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(!cursor.isEmpty());
    const int before_blinks = qt_paintings.count;
    for (int blink = 0; blink < 2; ++blink) box.repaint(cursor);  // Qt paints both states, once
    const int painted_by_qt = qt_paintings.count;
    QCOMPARE(painted_by_qt - before_blinks, 2);
    const auto& shown = *static_cast<QImage*>(window.backingStore()->paintDevice());
    const QPoint probe = PanelPointInCursor(shown, box, cursor, Qt::red);
    QVERIFY2(probe.x() >= 0, "no point of the cursor's rectangle shows the panel");

    // Inside the painted rectangle: the panel as the pictures hold it, or as Qt paints it now.
    style.panel = Qt::blue;
    box.repaint(cursor_only ? cursor : box.rect());
    QCOMPARE(shown.pixelColor(probe * shown.devicePixelRatio()),
             QColor(served ? Qt::red : Qt::blue));
    QCOMPARE(qt_paintings.count == painted_by_qt, served);
  }
};

}  // namespace main_window

QTEST_MAIN(main_window::BlinkFramesTest)
#include "blink_frames_test.moc"
