#include "services/PrivacyPolicy.h"

#include "platform/core/Folder.h"
#include "platform/core/PercentEncoding.h"

#include <filesystem>
#include <system_error>

namespace quillora {

std::string privacyPolicyPage(const Folder& resources, std::string_view publishedUrl)
{
    const std::filesystem::path folder = resources.path();
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_regular_file(folder / kPrivacyPolicyFile, error))
        return std::string(publishedUrl);
    // Each part of the path is encoded on its own, so that the slashes between
    // them stay and a blank or a "#" in a folder's name does not end the address.
    std::string address = "file://";
    for (const auto& part : std::filesystem::absolute(folder / kPrivacyPolicyFile, error).relative_path())
        address += "/" + percentEncode(part.string());
    return address;
}

}
