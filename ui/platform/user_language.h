#pragma once

#include <string>

namespace platform {

// The user's language for the program's messages, as the system names it: on Linux the POSIX
// locale name that governs messages (LC_ALL, else LC_MESSAGES, else LANG, the first that is
// set; "zh_TW.UTF-8"), on Windows the user's display language as a BCP 47 tag ("zh-TW"); empty
// where none is set.
std::string UserLanguage();

}  // namespace platform
