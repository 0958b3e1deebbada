#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

bool LoadQtChineseTranslation(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  const QString name = QStringLiteral("qtbase_zh_CN");
  if (translator->load(name, QStringLiteral(":/qt_translations")) ||
      translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return QCoreApplication::installTranslator(translator);
  }
  delete translator;
  return false;
}

}  // namespace app
