/*
 * Runs HTTP requests on one worker thread that drives a libcurl multi handle. The first send loads
 * libcurl and starts the worker; each send queues a transfer under a mutex and wakes the worker,
 * which prepares it, runs it beside the others and replies through its job. Apart from the wakeup
 * call, the multi handle belongs to the worker while it runs. Cancelling a job wakes the worker
 * too, and the destructor stops and joins it before it frees any libcurl state.
 */
#include "platform/net/CurlHttpClient.h"

#include "platform/core/Log.h"
#include "platform/core/WebAddress.h"
#include "platform/net/CurlLibrary.h"

#include <algorithm>
#include <cassert>

namespace quillora::net {

// The multi handle, shared with the cancel callbacks of the jobs, which may
// run after the client is gone: they wake the worker while it is there.
struct CurlHttpClient::Waker {
    // Guards `multi` against being cleaned up while another thread is waking it.
    std::mutex mutex;
    // Null before the start, after a failed start and once the destructor has taken the handle;
    // waking then does nothing.
    CURLM* multi = nullptr;
    // libcurl stays loaded until the process ends, so the function outlives the client.
    decltype(&curl_multi_wakeup) wakeup = nullptr;

    // The lock is held through the wakeup call itself, so the destructor cannot take the handle
    // and clean it up in the middle of one.
    void wake()
    {
        std::lock_guard lock(mutex);
        if (multi)
            wakeup(multi);
    }
};

// One request with everything libcurl needs while it runs. libcurl keeps raw pointers to this
// object, its error buffer and the request's body, so it must not move or be copied; it lives in a
// unique_ptr, and only that pointer changes hands.
struct CurlHttpClient::Transfer {
    Transfer(const CurlLibrary& c, HttpRequest r, Job<HttpReply> j) : curl(c), request(std::move(r)), job(std::move(j)) {}
    ~Transfer()
    {
        // The easy handle still refers to the header list, so it is released before the list. Both
        // may be null when the setup failed early or never ran.
        if (easy)
            curl.easyCleanup(easy);
        curl.slistFreeAll(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    const CurlLibrary& curl;
    HttpRequest request;
    Job<HttpReply> job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    // Tells an oversized reply apart from other write failures, which end with the same libcurl
    // code.
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// An upper limit only: socket activity, a libcurl timer or a wakeup ends the wait sooner.
constexpr int kBusyWaitMs = 1000;
constexpr int kIdleWaitMs = 3'600'000;

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* context)
{
    auto& transfer = *static_cast<CurlHttpClient::Transfer*>(context);
    std::size_t bytes = size * count;
    // A body of exactly the limit is accepted. Returning 0 for a non-empty block makes libcurl end
    // the transfer with a write error, which complete() reports through the flag.
    if (transfer.body.size() + bytes > CurlHttpClient::kMaxReplyBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// libcurl calls it during every transfer; a non-zero answer stops it.
int stopWhenCancelled(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<CurlHttpClient::Transfer*>(context)->job.isCancelled() ? 1 : 0;
}

const char* methodName(HttpRequest::Method method) { return method == HttpRequest::Method::Post ? "POST" : "GET"; }

// The request as the log may name it: without its query, which can carry a token.
std::string described(const HttpRequest& request)
{
    auto address = WebAddress::parse(request.url);
    return std::string(methodName(request.method)) + " " + (address ? address->withoutQuery() : std::string("(not a web address)"));
}

// Groups libcurl's codes into the few kinds of failure callers tell apart; a failed certificate
// check, for example, comes out as Other.
HttpReply::Failure failureOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return HttpReply::Failure::None;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return HttpReply::Failure::NoConnection;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpReply::Failure::TimedOut;
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpReply::Failure::Cancelled;
    default:
        return HttpReply::Failure::Other;
    }
}

void replyFailure(const CurlHttpClient::Transfer& transfer, HttpReply::Failure failure, std::string message)
{
    // The log line is built before the message is moved into the reply.
    log::debug("http", described(transfer.request) + ": " + message);
    transfer.job.reply(HttpReply { .failure = failure, .message = std::move(message) });
}

// Sets the transfer up; false, with the failure replied, when libcurl refuses it.
bool prepare(CurlHttpClient::Transfer& transfer)
{
    const CurlLibrary& curl = transfer.curl;
    transfer.easy = curl.easyInit();
    if (!transfer.easy) {
        replyFailure(transfer, HttpReply::Failure::Other, "libcurl could not start a transfer");
        return false;
    }
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.request;
    // slistAppend returns the head of the list, which is stored in the transfer at once so that
    // the destructor frees it on each way out.
    for (const auto& [name, value] : request.headers)
        transfer.headers = curl.slistAppend(transfer.headers, (name + ": " + value).c_str());
    // Without it libcurl holds a large POST back for a "100 Continue".
    transfer.headers = curl.slistAppend(transfer.headers, "Expect:");

    // The chain stops at the first option refused. The timeout is raised to at least 1 ms because
    // libcurl reads 0 as no time limit. The pointer set as CURLOPT_PRIVATE is how run() gets from
    // a finished easy handle back to its transfer.
    bool set = curl.easySetopt(easy, CURLOPT_URL, request.url.c_str()) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<Millis>(request.timeout, 1))) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_HTTPHEADER, transfer.headers) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, appendBody) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_WRITEDATA, &transfer) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_NOPROGRESS, 0L) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_XFERINFOFUNCTION, stopWhenCancelled) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_XFERINFODATA, &transfer) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer.error) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_PRIVATE, &transfer) == CURLE_OK
        && curl.easySetopt(easy, CURLOPT_USERAGENT, "Quillora") == CURLE_OK;
    if (set && request.method == HttpRequest::Method::Post) {
        // The explicit size lets the body contain zero bytes. libcurl does not copy the body given
        // as CURLOPT_POSTFIELDS, so the request has to stay unchanged until the transfer ends.
        set = curl.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())) == CURLE_OK
            && curl.easySetopt(easy, CURLOPT_POSTFIELDS, request.body.c_str()) == CURLE_OK;
    }
    if (!set) {
        replyFailure(transfer, HttpReply::Failure::Other, "libcurl refused the request's options");
        return false;
    }
    return true;
}

void complete(CurlHttpClient::Transfer& transfer, CURLcode code)
{
    // Tested before the code, which would only say that writing failed.
    if (transfer.tooLarge) {
        replyFailure(transfer, HttpReply::Failure::Other, "the reply is larger than " + std::to_string(CurlHttpClient::kMaxReplyBytes) + " bytes");
        return;
    }
    HttpReply::Failure failure = failureOf(code);
    if (failure == HttpReply::Failure::Cancelled && transfer.job.isCancelled())
        return; // its owner is gone and wants no reply
    if (failure != HttpReply::Failure::None) {
        // The error buffer has the more specific text, but libcurl may leave it empty; the general
        // text for the code then stands in.
        replyFailure(transfer, failure, transfer.error[0] ? transfer.error : transfer.curl.easyStrerror(code));
        return;
    }
    // An HTTP error status such as 404 also arrives here, since the exchange itself succeeded;
    // callers have to look at the status.
    long status = 0;
    transfer.curl.easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    transfer.job.reply(HttpReply { .status = status, .body = std::move(transfer.body) });
}

}

CurlHttpClient::CurlHttpClient(std::string library)
    : m_libraryName(std::move(library))
    , m_waker(std::make_shared<Waker>())
{
}

// Runs once, on the thread of the first send. A failure leaves the worker unstarted and a message
// in m_startFailure, which send() then gives to each request.
void CurlHttpClient::start()
{
    m_curl = CurlLibrary::load(m_libraryName);
    if (!m_curl) {
        // The loader has logged why.
        m_startFailure = m_libraryName + " could not be loaded";
        return;
    }
    // Counted by libcurl, so every client may call it; this release's is thread-safe.
    m_initialised = m_curl->globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    {
        std::lock_guard lock(m_waker->mutex);
        m_waker->multi = m_initialised ? m_curl->multiInit() : nullptr;
        m_waker->wakeup = m_curl->multiWakeup;
    }
    if (m_waker->multi) {
        m_worker = std::thread([this] { run(); });
    } else {
        m_startFailure = "libcurl did not start";
        log::debug("http", "libcurl could not start: every request will fail");
    }
}

// The order matters: ask the worker to stop, wake it, join it, and only then take away the handle
// it was using. A client that never sent anything has no worker or handle and skips those steps.
CurlHttpClient::~CurlHttpClient()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_waker->wake();
    if (m_worker.joinable())
        m_worker.join();
    CURLM* multi = nullptr;
    {
        std::lock_guard lock(m_waker->mutex);
        // Once the handle is swapped out under the lock, a late cancel callback finds null, and
        // the cleanup can run outside the lock.
        std::swap(multi, m_waker->multi);
    }
    if (multi)
        m_curl->multiCleanup(multi);
    if (m_initialised)
        m_curl->globalCleanup();
}

void CurlHttpClient::send(HttpRequest request, Job<HttpReply> job)
{
    // Concurrent first sends wait here until the start has finished, so the check below sees its
    // outcome.
    std::call_once(m_startOnce, [this] { start(); });
    if (!m_worker.joinable()) {
        // Logged once when the client started; one more line per request would say nothing new.
        job.reply(HttpReply { .failure = HttpReply::Failure::Other, .message = m_startFailure });
        return;
    }
    // The callback holds the waker weakly and never touches the client, so it may outlive both.
    job.onCancel([waker = std::weak_ptr<Waker>(m_waker)] {
        if (auto alive = waker.lock())
            alive->wake();
    });
    {
        std::lock_guard lock(m_mutex);
        m_queued.push_back(std::make_unique<Transfer>(*m_curl, std::move(request), std::move(job)));
    }
    // A wakeup sent while the worker is busy makes its next poll return at once, so a request
    // queued just before the poll does not wait for the timeout.
    m_waker->wake();
}

void CurlHttpClient::run()
{
    const CurlLibrary& curl = *m_curl;
    // Read without the lock: it is set before this thread starts and cleared only after it is
    // joined.
    CURLM* multi = m_waker->multi;
    std::vector<std::unique_ptr<Transfer>> active;
    // Takes the handle out of the multi handle first, because erasing the entry destroys the
    // transfer and its easy handle.
    auto remove = [&](Transfer* transfer) {
        curl.multiRemoveHandle(multi, transfer->easy);
        std::erase_if(active, [transfer](const auto& held) { return held.get() == transfer; });
    };
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> incoming;
        bool stopping = false;
        {
            std::lock_guard lock(m_mutex);
            // Swapping keeps the lock short; preparing and replying happen outside it, so senders
            // are not held up.
            incoming.swap(m_queued);
            stopping = m_stopping;
        }
        // Done even when stopping, so that requests still in the queue become active and get the
        // closing reply below. A transfer that fails here has been answered and is freed at the
        // end of this pass.
        for (auto& transfer : incoming) {
            if (prepare(*transfer)) {
                if (curl.multiAddHandle(multi, transfer->easy) == CURLM_OK)
                    active.push_back(std::move(transfer));
                else
                    replyFailure(*transfer, HttpReply::Failure::Other, "libcurl refused the transfer");
            }
        }
        if (stopping) {
            for (auto& transfer : active) {
                curl.multiRemoveHandle(multi, transfer->easy);
                transfer->job.reply(HttpReply { .failure = HttpReply::Failure::Cancelled, .message = "the HTTP client was closed" });
            }
            return;
        }
        // Owners that went stop their transfers now, not at libcurl's next progress call.
        std::vector<Transfer*> dropped;
        // Collected first, since remove() erases from `active` and would upset a loop over it.
        for (auto& transfer : active)
            if (transfer->job.isCancelled())
                dropped.push_back(transfer.get());
        for (Transfer* transfer : dropped)
            remove(transfer);

        int running = 0;
        // Advances each transfer as far as it can go without waiting; the finished ones are then
        // read from the message queue.
        curl.multiPerform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl.multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* transfer = nullptr;
            curl.easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            assert(transfer);
            // The message's result is read before remove(), as libcurl's message does not survive
            // the removal of its handle.
            complete(*transfer, message->data.result);
            remove(transfer);
        }
        // Sends, cancels and the destructor wake the worker; with nothing to
        // transfer it has no reason of its own to wake, so an idle app stays idle.
        curl.multiPoll(multi, nullptr, 0, active.empty() ? kIdleWaitMs : kBusyWaitMs, nullptr);
    }
}

}
