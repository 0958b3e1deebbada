#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/calculator.h"

class QString;
class QWidget;

namespace main_window {

class WindowFields;

// The longest field text that a summary box quotes in full; a longer one is shown shortened in
// the middle with "…" (so that a pasted megabyte can neither freeze the box nor outgrow the
// screen).
inline constexpr int kLongestShownField = 48;

// A field text for display: a text longer than kLongestShownField keeps its first and last
// characters around "…", at most kLongestShownField characters in all, and never splits a
// surrogate pair; a shorter text stays as it is.
std::u16string ShortenedForDisplay(std::u16string_view text);

// The window's fields as a summary box shows them, each shortened for display. Reads only the
// ends of a long text, so that megabytes cost nothing here.
core::InMemoryFields ShownFields(const WindowFields& fields);

// Shows a summary in a modal box titled with the application title, with a single button
// "确定" and no icon, and returns when the user has dismissed it. The box shows `shown` (the
// sentence built from ShownFields), which can be selected with the mouse and the keyboard;
// Ctrl+C copies the whole sentence, which `sentence` builds when it is asked for.
void ShowSummaryMessage(const std::function<QString()>& sentence, const QString& shown,
                        QWidget* parent);

}  // namespace main_window
