#pragma once
// The e-mail to the maker's support: the player's mail program opens on a
// message to the support address with the support subject, through the
// desktop's handler (an address passed as one argument, never a shell).

#include <string_view>

class SupportMail {
public:
    // The subject every support e-mail carries.
    static constexpr std::string_view kSubject = "Zeltari Custom Support";

    // Opens the mail program with `body`; false (logged) when there is no
    // way to start one. It never throws.
    static bool Send(std::string_view body);
};
