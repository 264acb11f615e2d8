/*
 * Splits an address from left to right, cutting off the scheme, fragment, authority, path and
 * query in turn, and gives up at the first part that does not fit. Path and query are kept as
 * written, without percent decoding, and the host's characters are not checked.
 */
#include "platform/core/WebAddress.h"

#include "platform/core/LowerCase.h"

#include <charconv>

namespace quillora {
namespace {

int defaultPort(const std::string& scheme) { return scheme == "https" ? 443 : 80; }

}

std::optional<WebAddress> WebAddress::parse(std::string_view text)
{
    auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos)
        return std::nullopt;
    WebAddress address;
    address.scheme = lowerCase(text.substr(0, schemeEnd));
    if (address.scheme != "http" && address.scheme != "https")
        return std::nullopt;
    std::string_view rest = text.substr(schemeEnd + 3);
    // The fragment goes first, so a "/" or "?" inside it cannot be taken for a path or query.
    if (auto fragment = rest.find('#'); fragment != std::string_view::npos)
        rest = rest.substr(0, fragment);
    auto authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view {} : rest.substr(authorityEnd);
    // User information has no place in the addresses this app sends.
    if (authority.empty() || authority.find('@') != std::string_view::npos)
        return std::nullopt;
    // The colons of an IPv6 host ("[::1]") are inside its brackets; a port's comes after them.
    auto hostEnd = authority.starts_with('[') ? authority.find(']') : std::size_t { 0 };
    // An opening bracket needs a closing one, followed by nothing or a port. In "[::1]:8080"
    // hostEnd is 4 and the character at 5 is the colon that the search below finds.
    if (hostEnd == std::string_view::npos || (hostEnd > 0 && hostEnd + 1 < authority.size() && authority[hostEnd + 1] != ':'))
        return std::nullopt;
    if (auto colon = authority.find(':', hostEnd); colon != std::string_view::npos) {
        std::string_view digits = authority.substr(colon + 1);
        int port = 0;
        // The end check refuses trailing characters, as in "80x", and an empty port, as in
        // "host:", gives an error. from_chars accepts a minus sign, hence the test for negative
        // ports.
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // Port 0 is kept: a listener takes it as "any free port".
        if (error != std::errc {} || end != digits.data() + digits.size() || port < 0 || port > 65535)
            return std::nullopt;
        address.port = port;
        authority = authority.substr(0, colon);
    }
    address.host = lowerCase(authority);
    if (address.host.empty())
        return std::nullopt;
    auto queryStart = rest.find('?');
    address.path = std::string(rest.substr(0, queryStart));
    if (address.path.empty())
        address.path = "/";
    if (queryStart != std::string_view::npos)
        address.query = std::string(rest.substr(queryStart + 1));
    return address;
}

std::string WebAddress::withoutQuery() const
{
    std::string text = scheme + "://" + host;
    // Port 443 is left out for https but written for http.
    if (port && *port != defaultPort(scheme))
        text += ":" + std::to_string(*port);
    return text + path;
}

}
