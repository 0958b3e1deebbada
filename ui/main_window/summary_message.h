#pragma once

#include <functional>

class QString;
class QWidget;

namespace main_window {

// Shows a summary in a modal box titled with the application title, with a single button
// "确定" and no icon, and returns when the user has dismissed it. The box shows `shown` (the
// sentence built from the fields shortened for display, core::ShortenedForDisplay), which can be
// selected with the mouse and the keyboard; Ctrl+C copies the whole sentence, which `sentence`
// builds when it is asked for.
void ShowSummaryMessage(const std::function<QString()>& sentence, const QString& shown,
                        QWidget* parent);

}  // namespace main_window
