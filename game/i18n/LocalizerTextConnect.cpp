/*
 * Builds one displayed string from two looked-up texts and three literal pieces, and rebuilds the
 * whole of it on each OnLanguageChange call.
 */
#include "game/i18n/LocalizerTextConnect.h"

#include "engine/core/TemplateFields.h"
#include "game/i18n/Localizer.h"

void LocalizerTextConnect::SetAppendKey(std::string newKey, std::string key2, std::string before,
                                        std::string center, std::string last) {
    Key2 = std::move(key2);
    Before = std::move(before);
    Center = std::move(center);
    Last = std::move(last);
    // SetKey comes last because showing the text reads the other four fields, which must already
    // hold their new values.
    SetKey(std::move(newKey));
}

void LocalizerTextConnect::OnLanguageChange() {
    std::string shown;
    if (!Before.empty()) shown += Before;
    shown += Localizer::GetString(key);
    if (!Center.empty()) shown += Center;
    shown += Localizer::GetString(Key2);
    if (!Last.empty()) shown += Last;
    Show(shown);
}

void LocalizerTextConnect::ReadFields(const engine::TemplateFields& f) {
    LocalizerText::ReadFields(f);
    f.Read("Key2", Key2);
    f.Read("Before", Before);
    f.Read("Center", Center);
    f.Read("Last", Last);
}
