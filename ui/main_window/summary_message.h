#pragma once

#include <functional>

#include "core/calculator.h"

class QString;
class QWidget;

namespace main_window {

class WindowFields;

// The window's fields as a summary box shows them, each shortened for display
// (core::ShortenedForDisplay). Reads the controls' texts in place, so that megabytes cost nothing
// here.
core::InMemoryFields ShownFields(const WindowFields& fields);

// Shows a summary in a modal box titled with the application title, with a single button
// "确定" and no icon, and returns when the user has dismissed it. The box shows `shown` (the
// sentence built from ShownFields), which can be selected with the mouse and the keyboard;
// Ctrl+C copies the whole sentence, which `sentence` builds when it is asked for.
void ShowSummaryMessage(const std::function<QString()>& sentence, const QString& shown,
                        QWidget* parent);

}  // namespace main_window
