#include "ui/main_window/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "ui/main_window/text_script.h"

namespace main_window {
namespace {

// The first of `faces` that the font database lists, alone; all of `faces` where it lists none,
// so that Qt falls back on a like face. A font that names one installed face is matched at
// once. One that names a missing face first makes Qt search the system's fallback order for
// it, and one that names several has that order worked out for every face it loads; with
// fontconfig each costs a sort of all installed faces, at start. Characters that the face lacks
// still come from the system's fallback order.
//
// The database lists a face under its name in the user's language where it has one
// (fontconfig and Windows alike), so the lists give the Chinese names beside the English ones.
QStringList FirstInstalled(const QStringList& faces) {
  QStringList listed = QFontDatabase::families();
  // A family that several foundries provide is listed once for each, as "family [foundry]".
  for (QString& family : listed) family = family.section(QStringLiteral(" ["), 0, 0);
  for (const QString& face : faces) {
    if (listed.contains(face, Qt::CaseInsensitive)) return {face};
  }
  return faces;
}

// The faces of each script, with its glyph forms: Simplified, Taiwan's and Hong Kong's
// Traditional.
QStringList InterfaceFaces(core::Script script) {
  switch (script) {
    case core::Script::kSimplified:
      break;
    case core::Script::kTaiwan:
      return {
          QStringLiteral("Microsoft JhengHei UI"), QStringLiteral("Microsoft JhengHei"),
          QStringLiteral("微軟正黑體"),            QStringLiteral("Noto Sans CJK TC"),
          QStringLiteral("Source Han Sans TC"),    QStringLiteral("思源黑體"),
          QStringLiteral("PMingLiU"),              QStringLiteral("新細明體"),
          QStringLiteral("AR PL UMing TW"),
      };
    case core::Script::kHongKong:
      return {
          QStringLiteral("Microsoft JhengHei UI"), QStringLiteral("Microsoft JhengHei"),
          QStringLiteral("微軟正黑體"),            QStringLiteral("Noto Sans CJK HK"),
          QStringLiteral("Source Han Sans HC"),    QStringLiteral("Noto Sans CJK TC"),
          QStringLiteral("MingLiU_HKSCS"),         QStringLiteral("細明體_HKSCS"),
          QStringLiteral("AR PL UMing HK"),        QStringLiteral("AR PL UMing TW"),
      };
  }
  return {
      QStringLiteral("Microsoft YaHei UI"),
      QStringLiteral("Microsoft YaHei"),
      QStringLiteral("微软雅黑"),
      QStringLiteral("Noto Sans CJK SC"),
      QStringLiteral("Source Han Sans SC"),
      QStringLiteral("思源黑体"),
      QStringLiteral("WenQuanYi Micro Hei"),
      QStringLiteral("文泉驿微米黑"),
      QStringLiteral("文泉驛微米黑"),
      QStringLiteral("Droid Sans Fallback"),
      QStringLiteral("宋体"),
      QStringLiteral("SimSun"),
  };
}

QStringList ResultFaces(core::Script script) {
  switch (script) {
    case core::Script::kSimplified:
      break;
    case core::Script::kTaiwan:
      return {
          QStringLiteral("PMingLiU"),          QStringLiteral("新細明體"),
          QStringLiteral("MingLiU"),           QStringLiteral("細明體"),
          QStringLiteral("AR PL UMing TW"),    QStringLiteral("Noto Serif CJK TC"),
          QStringLiteral("Source Han Serif TC"), QStringLiteral("思源宋體"),
      };
    case core::Script::kHongKong:
      return {
          QStringLiteral("MingLiU_HKSCS"),     QStringLiteral("細明體_HKSCS"),
          QStringLiteral("PMingLiU"),          QStringLiteral("新細明體"),
          QStringLiteral("AR PL UMing HK"),    QStringLiteral("Noto Serif CJK HK"),
          QStringLiteral("Noto Serif CJK TC"), QStringLiteral("AR PL UMing TW"),
      };
  }
  return {
      QStringLiteral("宋体"),
      QStringLiteral("SimSun"),
      QStringLiteral("新宋体"),
      QStringLiteral("NSimSun"),
      QStringLiteral("AR PL UMing CN"),
      QStringLiteral("AR PL SungtiL GB"),
      QStringLiteral("文鼎PL简报宋"),
      QStringLiteral("Noto Serif CJK SC"),
      QStringLiteral("Source Han Serif SC"),
      QStringLiteral("思源宋体"),
  };
}

}  // namespace

QFont InterfaceFont() {
  QFont font;
  font.setFamilies(FirstInstalled(InterfaceFaces(TextScript())));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(9);
  return font;
}

QFont ResultFont() {
  QFont font;
  font.setFamilies(FirstInstalled(ResultFaces(TextScript())));
  font.setStyleHint(QFont::Serif);
  font.setPointSizeF(10.5);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace main_window
