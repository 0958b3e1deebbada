#include "ui/platform/program_end.h"

#include <cstdlib>

namespace platform {

void EndProgramAtOnce() {
  std::_Exit(0);
}

}  // namespace platform
