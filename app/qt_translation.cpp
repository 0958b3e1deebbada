/*
 * Searches folders in order for a translation catalogue and installs the first that loads. The two
 * loaders choose the catalogue's name by script and leave the search to one helper. Qt asks the
 * translator installed last first, so the later call wins where two catalogues hold the same text.
 */
#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {
namespace {

bool Install(QCoreApplication& application, const QString& name,
             std::initializer_list<QString> folders) {
  // The application is the parent, so the translator outlives this call, as Qt needs while it is
  // installed.
  auto* translator = new QTranslator(&application);
  for (const QString& folder : folders) {
    if (translator->load(name, folder)) return QCoreApplication::installTranslator(translator);
  }
  // No folder had the catalogue; without this the empty translator would stay a child of the
  // application.
  delete translator;
  return false;
}

}  // namespace

bool LoadQtChineseTranslation(QCoreApplication& application, core::Script script) {
  const QString name = script == core::Script::kSimplified ? QStringLiteral("qtbase_zh_CN")
                                                           : QStringLiteral("qtbase_zh_TW");
  return Install(application, name,
                 {QStringLiteral(":/qt_translations"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
}

bool LoadProgramTranslation(QCoreApplication& application, core::Script script) {
  switch (script) {
    case core::Script::kSimplified:
      return true;
    case core::Script::kTaiwan:
      return Install(application, QStringLiteral("shop-price-calculator_zh_TW"),
                     {QStringLiteral(":/translations")});
    case core::Script::kHongKong:
      return Install(application, QStringLiteral("shop-price-calculator_zh_HK"),
                     {QStringLiteral(":/translations")});
  }
  return false;
}

}  // namespace app
