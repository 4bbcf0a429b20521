/*
 * Hands out the version text that the macro HALVORN_VERSION supplies at compile time.
 */
#include "core/shell/Version.h"

namespace halvorn {

std::string_view ApplicationVersion() {
    return HALVORN_VERSION;
}

} // namespace halvorn
