/*
 * Builds the record at the first call and shares it read-only.
 */
#include "platform/config/ServiceSettings.h"

namespace platform {

const ServiceSettings& ServiceSettings::Get() {
    static const ServiceSettings settings;
    return settings;
}

}  // namespace platform
