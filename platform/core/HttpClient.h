#pragma once

#include "platform/core/HttpReply.h"
#include "platform/core/HttpRequest.h"
#include "platform/core/Job.h"

namespace quillora {

// Sends requests off the interface thread. The reply goes to the job, so it
// reaches its owner on the interface thread, and a job cancelled with its
// owner's content stops its transfer and never replies.
//
//   auto job = work().start<HttpReply>([this](HttpReply reply) { ... });
//   http.send(HttpRequest { .url = probeUrl, .timeout = HttpRequest::kConnectivityTimeout }, job);
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void send(HttpRequest request, Job<HttpReply> job) = 0;
};

}
