#pragma once
// A device locale taken apart: "pt_BR.UTF-8" is language "pt" and country
// "BR". Desktops report POSIX locale names, phones "pt-BR" or "pt_BR"; both
// read the same.

#include <string>
#include <string_view>

struct DeviceLocale {
    // Lower-case language code ("pt"); empty when the locale names none
    // ("C", "POSIX", or nothing at all).
    std::string language;
    // Upper-case country or region ("BR"); empty when absent.
    std::string country;

    // Reads "language[_COUNTRY][.codeset][@modifier]", with "-" accepted in
    // place of "_" and a script part skipped ("zh-Hant-TW" gives "zh", "TW").
    static DeviceLocale Parse(std::string_view name);
};
