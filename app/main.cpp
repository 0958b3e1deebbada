// Starts the calculator: creates and shows the main window and runs the event loop. The main
// window hands over to the support window when closed; the program ends with the support window.
#include <QApplication>

#include "ui/main_window/form1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  (new main_window::Form1())->show();  // deletes itself once closed
  return application.exec();
}
