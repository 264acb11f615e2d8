/*
 * Opens libcurl at run time and fills a table of function pointers from it, so that nothing has to
 * be linked against the library. The caller gets a table in which each entry is set, or null, and
 * therefore needs no null check before a single call.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/net/SharedLibrary.h"

namespace quillora::net {

std::unique_ptr<const CurlLibrary> CurlLibrary::load(const std::string& name)
{
    auto library = SharedLibrary::open("http", name);
    if (!library)
        return nullptr;
    auto curl = std::make_unique<CurlLibrary>();
    // Each && stops at the first name that does not resolve, so the later entries stay null. A
    // libcurl too old to have curl_multi_wakeup, the last one asked for, is refused as a whole.
    bool complete = library->resolve("curl_global_init", curl->globalInit)
        && library->resolve("curl_global_cleanup", curl->globalCleanup)
        && library->resolve("curl_easy_init", curl->easyInit)
        && library->resolve("curl_easy_cleanup", curl->easyCleanup)
        && library->resolve("curl_easy_setopt", curl->easySetopt)
        && library->resolve("curl_easy_getinfo", curl->easyGetinfo)
        && library->resolve("curl_easy_strerror", curl->easyStrerror)
        && library->resolve("curl_slist_append", curl->slistAppend)
        && library->resolve("curl_slist_free_all", curl->slistFreeAll)
        && library->resolve("curl_multi_init", curl->multiInit)
        && library->resolve("curl_multi_cleanup", curl->multiCleanup)
        && library->resolve("curl_multi_add_handle", curl->multiAddHandle)
        && library->resolve("curl_multi_remove_handle", curl->multiRemoveHandle)
        && library->resolve("curl_multi_perform", curl->multiPerform)
        && library->resolve("curl_multi_info_read", curl->multiInfoRead)
        && library->resolve("curl_multi_poll", curl->multiPoll)
        && library->resolve("curl_multi_wakeup", curl->multiWakeup);
    // A partly filled table is dropped here rather than handed out with null entries.
    if (!complete)
        return nullptr;
    return curl;
}

}
