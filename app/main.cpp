// Starts the calculator: shows the main window and runs the event loop. The main window hands
// over to the support window when closed; the program ends with the support window.
#include <QApplication>

#include "app/program_start.h"

int main(int argc, char* argv[]) {
  app::BeforeApplication();
  QApplication application(argc, argv);
  app::ShowMainWindow(application);
  return application.exec();
}
