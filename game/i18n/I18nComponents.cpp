/*
 * Ties four text classes to the names templates use for them; changing a string here breaks
 * templates that still hold the old one.
 */
#include "game/i18n/I18nComponents.h"

#include "game/base/RegisterComponent.h"
#include "game/i18n/AppendLocalizerText.h"
#include "game/i18n/AutoSetHightLocalizerText.h"
#include "game/i18n/LocalizerText.h"
#include "game/i18n/LocalizerTextConnect.h"

void RegisterI18nComponents() {
    RegisterComponentOnce<LocalizerText>("LocalizerText");
    RegisterComponentOnce<AppendLocalizerText>("AppendLocalizerText");
    RegisterComponentOnce<LocalizerTextConnect>("LocalizerTextConnect");
    RegisterComponentOnce<AutoSetHightLocalizerText>("AutoSetHightLocalizerText");
}
