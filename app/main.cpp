// Starts the calculator: creates and shows the main window and runs the event loop.
#include <QApplication>

#include "ui/main_window/form1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  main_window::Form1 form1;
  form1.show();
  return application.exec();
}
