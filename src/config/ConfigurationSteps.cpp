/*
 * Shortens the folder by one code point, without testing which.
 */
#include "config/ConfigurationSteps.h"

#include "support/Utf8.h"

namespace drillbook {

std::string WithoutFinalSeparator(const std::string& folder) {
    return DropCodePoints(folder, 0, 1);
}

}  // namespace drillbook
