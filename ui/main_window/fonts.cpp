#include "ui/main_window/fonts.h"

#include <QStringList>

namespace main_window {

QFont InterfaceFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Microsoft YaHei"),
                    QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                    QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Droid Sans Fallback"),
                    QStringLiteral("宋体")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(9);
  return font;
}

QFont ResultFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                    QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                    QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC")});
  font.setStyleHint(QFont::Serif);
  font.setPointSizeF(10.5);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace main_window
