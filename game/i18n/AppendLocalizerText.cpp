/*
 * Builds the shown text in layers: the key's text with its three values, then the inserts, then
 * the parts around it.
 */
#include "game/i18n/AppendLocalizerText.h"

#include "engine/core/TemplateFields.h"
#include "game/i18n/Localizer.h"

void AppendLocalizerText::SetAppendKey(std::string newKey, std::string before, std::string follow,
                                       std::vector<std::string> insert) {
    beforeText = std::move(before);
    followText = std::move(follow);
    inserts = std::move(insert);
    // SetKey shows the text at once through the virtual OnLanguageChange, so the three parts must
    // be stored before this call.
    SetKey(std::move(newKey));
}

void AppendLocalizerText::OnLanguageChange() {
    std::string shown = Localizer::GetString(key, value_1, value_2, value_3);
    if (!inserts.empty())
        shown = TextFormat::Format(shown, std::vector<FormatArg>(inserts.begin(), inserts.end()));
    // The outer parts are added after both formats, so braces in them are not taken for
    // placeholders.
    if (!beforeText.empty()) shown = beforeText + shown;
    if (!followText.empty()) shown += followText;
    Show(shown);
}

void AppendLocalizerText::ReadFields(const engine::TemplateFields& f) {
    LocalizerText::ReadFields(f);
    f.Read("beforeText", beforeText);
    f.Read("followText", followText);
    f.Read("inserts", inserts);
}
