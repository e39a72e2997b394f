#include "platform/version.h"

namespace telvana {

ProgramVersion program_version() {
    return {TELVANA_VERSION_MAJOR, TELVANA_VERSION_MINOR, TELVANA_VERSION_REVISION,
            TELVANA_VERSION_BUILD};
}

} // namespace telvana
