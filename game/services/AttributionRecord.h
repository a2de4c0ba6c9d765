#pragma once
// What the install-attribution service reports about this install; every
// field may be empty. It is the attribution service's own record.

#include "platform/attribution/InstallAttribution.h"

using AttributionRecord = platform::InstallAttribution;
