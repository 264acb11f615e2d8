#pragma once

#include <string>
#include <string_view>

namespace quillora {

class Folder;

// The privacy policy ships with the app, in its resource folder, so that the
// page the first-run notice opens describes what this very build keeps and
// sends. A resource folder that is not a directory on disk (inside an Android
// package) has no address to give a browser, and the published page serves.
inline constexpr std::string_view kPrivacyPolicyFile = "privacy.html";

// A file:// address of the shipped page when it is there, else `publishedUrl`.
std::string privacyPolicyPage(const Folder& resources, std::string_view publishedUrl);

}
