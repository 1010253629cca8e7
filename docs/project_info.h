// Where users reach the makers of Quelvo and Tramora: the Help menus open
// these, and the help documents print them.
#pragma once

// The home page ships in the program folder (made from docs/home.html).
inline constexpr const char* kHomePage = "Home.htm";

// The makers' mail address is a build setting (cmake -DMAIL_ADDRESS=...);
// empty when none was set, and then Send Email says so instead of opening a
// mail to nobody, and the help documents leave the mail line out.
#ifndef PROJECT_MAIL_ADDRESS
#define PROJECT_MAIL_ADDRESS ""
#endif
inline constexpr const char* kMailAddress = PROJECT_MAIL_ADDRESS;

#include <string>

// A help document's source with the addresses filled in: @HOME_PAGE@ and
// @MAIL_ADDRESS@ replaced; without a mail address, every part between
// <!--mail--> and <!--/mail--> is left out, so no document names a mail
// address that does not exist.
inline std::string withAddresses(std::string html) {
    const auto replaceAll = [&html](const std::string& from, const std::string& to) {
        for (std::size_t at = html.find(from); at != std::string::npos; at = html.find(from, at + to.size()))
            html.replace(at, from.size(), to);
    };
    if (std::string(kMailAddress).empty()) {
        const std::string open = "<!--mail-->", close = "<!--/mail-->";
        for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at)) {
            const std::size_t end = html.find(close, at);
            if (end == std::string::npos)
                break;
            html.erase(at, end + close.size() - at);
        }
    }
    replaceAll("@HOME_PAGE@", kHomePage);
    replaceAll("@MAIL_ADDRESS@", kMailAddress);
    return html;
}

// What Send Email says when the build has no mail address.
inline const char* noMailAddressText(bool portuguese) {
    return portuguese ? "Nenhum endereço de email foi definido para esta versão do programa.\n"
                        "Veja a página na Internet (Home.htm, na pasta do programa)."
                      : "No mail address was set for this build of the program.\n"
                        "See the home page (Home.htm, in the program folder).";
}
