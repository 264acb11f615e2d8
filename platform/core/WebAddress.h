#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// A web address taken apart: "scheme://host[:port]/path[?query][#fragment]".
// Scheme and host are kept in lower case, as they compare; an IPv6 host keeps
// its brackets ("[::1]"), so that host and port join back into an address.
struct WebAddress {
    std::string scheme;
    std::string host;
    std::optional<int> port;
    std::string path; // "/" when the address has none
    std::string query; // without its "?"

    // Nothing for a text that is not an absolute http or https address.
    static std::optional<WebAddress> parse(std::string_view text);

    // Scheme, host, the port unless it is the scheme's own, and path: the form
    // OAuth signs, and the form the log may show, since queries can carry tokens.
    std::string withoutQuery() const;
};

}
