/*
 * Builds a mailto address from a subject and a body and passes it to the URL opener, logging a
 * refusal.
 */
#include "platform/core/MailComposer.h"

#include "platform/core/Log.h"
#include "platform/core/PercentEncoding.h"

namespace quillora {
namespace {

// Turns CR, LF and CR LF alike into one CR LF: "a\nb\r\nc" becomes "a\r\nb\r\nc".
std::string withCrLf(std::string_view text)
{
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines += "\r\n";
            // Skips the LF of a pair, which would otherwise add a second break.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            lines += "\r\n";
        } else {
            lines += text[i];
        }
    }
    return lines;
}

}

std::string MailComposer::mailtoAddress(std::string_view subject, std::string_view body)
{
    return "mailto:?subject=" + percentEncode(subject) + "&body=" + percentEncode(withCrLf(body));
}

bool MailComposer::compose(std::string_view subject, std::string_view body)
{
    if (m_urls.openUrl(mailtoAddress(subject, body)))
        return true;
    log::debug("mailComposer", "no mail program took the message");
    return false;
}

}
