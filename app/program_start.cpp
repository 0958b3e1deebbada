/*
 * Settles one script from the user's languages and applies it to faces and translations before
 * building the first window.
 */
#include "app/program_start.h"

#include <QApplication>

#include "app/qt_translation.h"
#include "core/script.h"
#include "ui/main_window/fonts.h"
#include "ui/main_window/form1.h"
#include "ui/main_window/text_script.h"
#include "ui/platform/display_platform.h"
#include "ui/platform/user_languages.h"

namespace app {

void BeforeApplication() {
  platform::PreferX11WhereOffered();
  QApplication::setApplicationName(QStringLiteral("shop-price-calculator"));
  QApplication::setDesktopFileName(QStringLiteral("com.zorvane.Plurimo"));
}

main_window::Form1& ShowMainWindow(QApplication& application) {
  const core::Script script = core::ScriptForLanguages(platform::UserLanguages());
  // Precedes InterfaceFont(), which is passed no script.
  main_window::SetTextScript(script);
  QApplication::setFont(main_window::InterfaceFont());  // every window and message box
  // Both results are ignored, so a translation not found still lets the window open.
  LoadQtChineseTranslation(application, script);
  LoadProgramTranslation(application, script);
  // The returned reference dangles after closing; longer-lived callers need a QPointer.
  auto* window = new main_window::Form1();
  window->show();
  return *window;
}

}  // namespace app
