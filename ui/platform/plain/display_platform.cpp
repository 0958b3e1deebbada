// Without X11 support built in (and on Windows): Qt's own choice of platform stands.
#include "ui/platform/display_platform.h"

namespace platform {

void PreferX11WhereOffered() {}

}  // namespace platform
