#pragma once

#include "platform/core/HttpClient.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillora::net {

struct CurlLibrary;

// HTTP and HTTPS on libcurl, every request on the client's own worker thread,
// all of them at once. Certificates and host names are always checked. libcurl
// and the worker start with the first request, so a run that sends none pays
// nothing for them. A request stops as soon as its job is cancelled;
// destroying the client stops every request still running, answers each with
// Failure::Cancelled, and joins the worker. libcurl is loaded by name on the
// first request (CurlLibrary); when it cannot be, that is logged once and
// every request is answered Failure::Other.
class CurlHttpClient final : public HttpClient {
public:
    // Replies larger than this are refused, so a broken peer cannot fill memory.
    static constexpr std::size_t kMaxReplyBytes = 4 * 1024 * 1024;
    static constexpr const char* kLibrary = "libcurl.so.4";

    explicit CurlHttpClient(std::string library = kLibrary);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // Any thread.
    void send(HttpRequest request, Job<HttpReply> job) override;

    struct Transfer;
    struct Waker;

private:
    void start();
    void run();

    std::string m_libraryName;
    // Set once by start(), before the worker starts; outlives every transfer.
    std::unique_ptr<const CurlLibrary> m_curl;
    // Why requests cannot be sent; the reply of every request when the worker did not start.
    std::string m_startFailure;
    std::shared_ptr<Waker> m_waker;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Transfer>> m_queued;
    bool m_stopping = false;
    std::once_flag m_startOnce;
    bool m_initialised = false;
    std::thread m_worker;
};

}
