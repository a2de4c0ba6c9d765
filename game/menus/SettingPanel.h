#pragma once
// The settings screen on the bottom layer, opened from the home screen and
// from a board: the version, the five switches (SettingOption rows, which
// look after themselves), and buttons for the language list, the rules, the
// support e-mail and the privacy page.
//
// However it closes (its "ExitBtn" or the back key), closing applies the
// settings once more and hands back to what lies below: over a board the
// timer runs on and the banner returns; over the home screen it shows its
// Home tab.

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Text;
}

class DiffusionButton;

class SettingPanel : public BasePanel {
public:
    // The subject of the support e-mail.
    static constexpr std::string_view kSupportSubject = "Zeltari Custom Support";

    // Shows "V" + the application's version.
    engine::Weak<engine::Text> Version;
    // The panel's ripple button; it stops following the theme as the panel closes.
    engine::Weak<DiffusionButton> DButton;
    // The maker's privacy-policy page (https:) and support address, set in
    // the template.
    std::string privacyUrl;
    std::string supportAddress;

    // The application's version ("0.1").
    static std::string_view AppVersion();

    // Opens the mail composer to the support address with `body`; false when
    // it could not be opened.
    bool EmailFeedBack(const std::string& body) const;

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "Version" (a text), "DButton", "privacyUrl", "supportAddress".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnStart() override;
};
