/*
 * Builds a mailto address from the configured support address, the fixed subject and the caller's
 * body, then asks the platform to open it.
 */
#include "game/services/SupportMail.h"

#include <exception>

#include "engine/core/Log.h"
#include "platform/config/ServiceSettings.h"
#include "platform/device/UrlOpener.h"

bool SupportMail::Send(std::string_view body) {
    try {
        std::string url = platform::UrlOpener::Mailto(
            platform::ServiceSettings::Get().supportAddress, kSubject, body);
        if (platform::UrlOpener::Open(url)) return true;
    } catch (const std::exception& e) {
        engine::LogError(std::string("support e-mail: ") + e.what());
    }
    // Reached both when opening is refused and after a caught exception, so an exception logs
    // twice.
    engine::LogWarning("support e-mail: no mail program could be started");
    return false;
}
