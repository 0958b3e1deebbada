#pragma once

#include <QString>

namespace main_window {

// The main window's caption, also the title of every message box shown without one of its own.
inline const QString kApplicationTitle = QStringLiteral("Zorvane1.3.3Plurimo");

}  // namespace main_window
