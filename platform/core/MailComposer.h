#pragma once

#include "platform/core/Dialogs.h"

#include <string>
#include <string_view>

namespace quillora {

// Opens the learner's mail program on a new message through a mailto address
// (RFC 6068). The body is plain text: a mailto address has no way to say HTML.
class MailComposer {
public:
    explicit MailComposer(UrlOpener& urls) : m_urls(urls) {}

    // A message without recipients, the learner picks them: "mailto:?subject="
    // and "&body=", each percent-encoded as UTF-8; each line break of the body
    // is sent as CR LF, as mail has it.
    static std::string mailtoAddress(std::string_view subject, std::string_view body);

    // False when no program took the address (no mail program set up), so the
    // caller can say so.
    bool compose(std::string_view subject, std::string_view body);

private:
    UrlOpener& m_urls;
};

}
