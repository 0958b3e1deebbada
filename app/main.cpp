// Starts the calculator: creates and shows the main window and runs the event loop. The main
// window hands over to the support window when closed; the program ends with the support window.
#include <QApplication>

#include "app/qt_translation.h"
#include "core/script.h"
#include "ui/main_window/fonts.h"
#include "ui/main_window/form1.h"
#include "ui/main_window/text_script.h"
#include "ui/platform/display_platform.h"
#include "ui/platform/user_language.h"

int main(int argc, char* argv[]) {
  platform::PreferX11WhereOffered();
  // The window class on X11 and the application id on Wayland, which tie the windows to the
  // launcher (StartupWMClass and the desktop file's name).
  QApplication::setApplicationName(QStringLiteral("shop-price-calculator"));
  QApplication::setDesktopFileName(QStringLiteral("com.zorvane.Plurimo"));
  QApplication application(argc, argv);
  // The core's rule, as for the web page: Traditional for Taiwan, Hong Kong, Macau and zh-Hant.
  const core::Script script = core::ScriptForLanguage(platform::UserLanguage());
  main_window::SetTextScript(script);
  QApplication::setFont(main_window::InterfaceFont());  // every window and message box
  app::LoadQtChineseTranslation(application, script);
  app::LoadProgramTranslation(application, script);
  (new main_window::Form1())->show();  // deletes itself once closed
  return application.exec();
}
