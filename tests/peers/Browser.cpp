/*
 * Makes one HTTP transfer with libcurl and returns its outcome as a BrowserVisit. Visiting and
 * posting share transfer(), where a null postBody means a GET that follows redirects. Each call
 * has its own curl handle, so no cookies or connections pass from one call to the next.
 */
#include "tests/peers/Browser.h"

#include <curl/curl.h>

#include <memory>

namespace quillora::testing {
namespace {

// curl takes any return value other than the size it handed over as a write error and ends the
// transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct HeadersDeleter {
    void operator()(curl_slist* headers) const { curl_slist_free_all(headers); }
};

BrowserVisit transfer(const std::string& url, const std::string* postBody)
{
    BrowserVisit visit;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        return visit;
    // curl keeps just a pointer to this list, so it has to live until the transfer is done.
    std::unique_ptr<curl_slist, HeadersDeleter> headers;
    CURL* e = easy.get();
    // The chain stops at the first option that is refused, and nothing is then sent.
    bool set = curl_easy_setopt(e, CURLOPT_URL, url.c_str()) == CURLE_OK
        && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http") == CURLE_OK
        && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http") == CURLE_OK
        && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, postBody ? 0L : 1L) == CURLE_OK
        && curl_easy_setopt(e, CURLOPT_MAXREDIRS, Browser::kMaxRedirects) == CURLE_OK
        && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Browser::kTimeoutMs) == CURLE_OK
        && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody) == CURLE_OK
        && curl_easy_setopt(e, CURLOPT_WRITEDATA, &visit.body) == CURLE_OK;
    if (set && postBody) {
        headers.reset(curl_slist_append(nullptr, "Content-Type: text/plain"));
        set = headers && curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK
            && curl_easy_setopt(e, CURLOPT_POSTFIELDS, postBody->c_str()) == CURLE_OK
            && curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody->size())) == CURLE_OK;
    }
    if (!set)
        return visit;
    visit.responded = curl_easy_perform(e) == CURLE_OK;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &visit.status);
    // The address belongs to the handle, so it is copied before the handle is cleaned up.
    char* effective = nullptr;
    if (curl_easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        visit.finalUrl = effective;
    // A failed transfer can still have a code, such as the 302 of one redirect too many; 0 keeps
    // it from passing for an answer.
    if (!visit.responded)
        visit.status = 0;
    return visit;
}

}

BrowserVisit Browser::visit(const std::string& url) const
{
    return transfer(url, nullptr);
}

BrowserVisit Browser::post(const std::string& url, const std::string& body) const
{
    return transfer(url, &body);
}

}
