/*
 * Builds the record at the first call and shares it read-only.
 */
#include "platform/config/AdUnitSettings.h"

namespace platform {

const AdUnitSettings& AdUnitSettings::Get() {
    static const AdUnitSettings settings;
    return settings;
}

}  // namespace platform
