// The design's red and blue texts of the main window as drawn under the Fusion style, measured
// from the window's picture: under a dark palette each keeps 4.5:1 against its ground; under the
// light one each is the design's colour itself. With SHOP_SCREENSHOT_DIR set, the dark window's
// picture is kept there as main-window-dark.png.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>

#include "ui/main_window/form1.h"
#include "ui/main_window/tab_strip.h"

namespace main_window {
namespace {

// The common dark Fusion palette, as applications and Qt's own examples set it.
QPalette DarkFusionPalette() {
  QPalette palette;
  const QColor window(53, 53, 53);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::Base, QColor(42, 42, 42));
  palette.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
  palette.setColor(QPalette::Text, Qt::white);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, Qt::white);
  palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
  palette.setColor(QPalette::HighlightedText, Qt::black);
  return palette;
}

double Luminance(QColor colour) {
  auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}
double Contrast(QColor a, QColor b) {
  const double first = Luminance(a);
  const double second = Luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// A text in `design`'s hue as drawn in `picture` (a control's area, which may take in a
// neighbour's grey text): its ground is the commonest colour, its ink the colour of that hue (red
// or blue the strongest channel) that stands out most from the ground, the strokes' full colour.
struct Drawn {
  QColor ground;
  QColor ink;
};
Drawn Measure(const QImage& picture, QColor design) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
  }
  const QColor ground(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                        return a.second < b.second;
                      })->first);
  const bool red = design.red() > design.blue();
  auto in_hue = [red](QColor colour) {
    const int strongest = red ? colour.red() : colour.blue();
    return strongest >= std::max(colour.green(), red ? colour.blue() : colour.red()) + 16;
  };
  QColor ink = ground;
  for (const auto& [pixel, count] : counts) {
    if (in_hue(QColor(pixel)) && Contrast(QColor(pixel), ground) > Contrast(ink, ground)) ink = QColor(pixel);
  }
  return {ground, ink};
}

// Whether `ink` is `design` drawn over `ground`, covering at least half of the pixel, as the
// smoothed strokes of a small text are.
bool IsDrawnIn(QColor ink, QColor design, QColor ground) {
  const int channels[3][3] = {{ink.red(), design.red(), ground.red()},
                              {ink.green(), design.green(), ground.green()},
                              {ink.blue(), design.blue(), ground.blue()}};
  const auto widest = std::max_element(std::begin(channels), std::end(channels), [](auto& a, auto& b) {
    return std::abs(a[1] - a[2]) < std::abs(b[1] - b[2]);
  });
  const double coverage = double((*widest)[0] - (*widest)[2]) / ((*widest)[1] - (*widest)[2]);
  return coverage >= 0.5 && std::all_of(std::begin(channels), std::end(channels), [coverage](auto& c) {
    return std::abs(c[0] - (coverage * c[1] + (1 - coverage) * c[2])) <= 2;
  });
}

// The controls whose colour the design fixes, the tab each is on, and the design's colour.
struct Fixed {
  const char* name;
  int tab;
  QColor design;
};
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const Fixed kFixed[] = {
    {"Label6", 0, kRed},  {"Text3", 0, kRed},  {"Label8", 0, kRed},  {"Label14", 1, kRed},
    {"Text6", 1, kRed},   {"Label24", 2, kRed}, {"Text9", 2, kRed},   {"Label30", 3, kRed},
    {"Text12", 3, kRed},  {"Label1", 0, kBlue},
};

class DarkPaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void colours_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark Fusion palette") << true;
    QTest::newRow("light Fusion palette") << false;
  }
  void colours() {
    QFETCH(bool, dark);
    QApplication::setPalette(dark ? DarkFusionPalette() : QApplication::style()->standardPalette());
    auto* window = new Form1;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->findChild<QLineEdit*>("Text2")->setText("8");  // a discount of 8 and a saving of 2
    auto* tabs = window->findChild<TabStrip*>("SSTab1");
    QVERIFY(tabs);
    for (const Fixed& fixed : kFixed) {
      tabs->SetCurrentIndex(fixed.tab);
      auto* control = window->findChild<QWidget*>(fixed.name);
      QVERIFY2(control, fixed.name);
      // A result to draw where the window shows none yet.
      if (auto* label = qobject_cast<QLabel*>(control); label && label->text().isEmpty()) label->setText("0.5");
      if (auto* field = qobject_cast<QLineEdit*>(control); field && field->text().isEmpty()) field->setText("0.5");
      const QImage picture =
          window->grab().toImage().copy(QRect(control->mapTo(window, QPoint()), control->size()));
      const Drawn drawn = Measure(picture, fixed.design);
      const QString seen = QString("%1: %2 on %3, %4:1").arg(fixed.name, drawn.ink.name(), drawn.ground.name())
                               .arg(Contrast(drawn.ink, drawn.ground), 0, 'f', 2);
      qInfo().noquote() << seen;
      if (dark) {
        QVERIFY2(Contrast(drawn.ink, drawn.ground) >= 4.5, qPrintable(seen));
        // Still the design's red or blue, lighter.
        QVERIFY2(std::abs(drawn.ink.hue() - fixed.design.hue()) <= 30, qPrintable(seen));
      } else {
        QVERIFY2(IsDrawnIn(drawn.ink, fixed.design, drawn.ground), qPrintable(seen));
      }
    }
    if (dark && qEnvironmentVariableIsSet("SHOP_SCREENSHOT_DIR")) {
      tabs->SetCurrentIndex(0);
      window->grab().save(qEnvironmentVariable("SHOP_SCREENSHOT_DIR") + "/main-window-dark.png");
    }
    window->close();
  }
};

}  // namespace
}  // namespace main_window

QTEST_MAIN(main_window::DarkPaletteTest)
#include "dark_palette_test.moc"
