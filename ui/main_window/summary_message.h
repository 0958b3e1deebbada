#pragma once

class QString;
class QWidget;

namespace main_window {

// Shows a sentence in a modal box titled with the application title, with a single button
// "确定" and no icon, and returns when the user has dismissed it.
void ShowSummaryMessage(const QString& text, QWidget* parent);

}  // namespace main_window
