#pragma once

#include <string>
#include <vector>

namespace platform {

// The user's languages for the program's messages, most preferred first, as the system names
// them: on Linux as gettext reads them, the entries of LANGUAGE ("zh_TW:zh") unless the locale of
// messages is C or POSIX, then that locale's own name (LC_ALL, else LC_MESSAGES, else LANG, the
// first that is set: "zh_TW.UTF-8"); on Windows the user's display languages as BCP 47 tags
// ("zh-TW"). Empty where none is set.
std::vector<std::string> UserLanguages();

}  // namespace platform
