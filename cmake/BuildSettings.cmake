# The build settings: web addresses and service keys fixed when the app is built.
# Each is a cache variable of its own name, so a build chooses its values with
# -D<name>=<value>; the defaults make a working build without any service keys.
# They reach the code as constants of app/BuildSettings.h (target
# quillora_build_settings). The keys are never printed by the build.

set(_quillora_web_settings
  supportUrl           "https://quillora.app/support"             "Support and feedback page"
  creditsUrl           "https://quillora.app/credits"             "Credits page, also the link of the Facebook share dialog"
  privacyPolicyUrl     "https://quillora.app/privacy"             "Privacy-policy page of the first-run notice"
  reviewUrlAndroid     "market://details?id=app.quillora.hebrew"  "Android store link where learners rate the app"
  reviewUrlIos         "https://apps.apple.com/app/id6450000001?action=write-review" "iOS store review page of the app"
  appStoreUrl          "https://apps.apple.com/app/id6450000001"  "iOS store page of the app"
  shareLinkUrl         "https://quillora.app/"                    "Link appended to a shared score"
  otherAppStoreUrl     "https://apps.apple.com/app/id6450000002"  "iOS store page of Orvella"
  projectPageUrl       "https://quillora.app/"                    "The project's web page, where learners on a desktop, which has no store of the app, are sent to rate it"
  connectivityProbeUrl "https://quillora.app/"                    "Fetched to test the network before a share"
  twitterCallbackUrl   "http://127.0.0.1:47213/twitter-callback"  "OAuth callback of the Twitter sign-in: a loopback address of this machine, where the app waits for the browser"
  twitterApiBaseUrl    "https://api.twitter.com/"                 "Base address of Twitter's API host, ending in a slash"
  twitterDeveloperUrl  "https://developer.twitter.com/"           "Twitter's developer page, offered when the keys are missing"
)

# name, pattern of a configured value, description. An empty key is allowed and
# means the service runs without one.
set(_quillora_key_settings
  analyticsApiKeyAndroid "^[A-Z0-9]+$"    20 "Analytics API key on Android"
  analyticsApiKeyOther   "^[A-Z0-9]+$"    20 "Analytics API key on every other platform"
  twitterConsumerKey     "^[A-Za-z0-9]+$" 25 "Twitter application consumer key"
  twitterConsumerSecret  "^[A-Za-z0-9]+$" 50 "Twitter application consumer secret"
)

while(_quillora_web_settings)
  list(POP_FRONT _quillora_web_settings _name _default _doc)
  set(${_name} "${_default}" CACHE STRING "${_doc}")
  # A value goes into a C++ string literal as it stands, so it may hold no
  # quote, backslash, blank or control character; every web address can do without.
  if(NOT "${${_name}}" MATCHES "^[a-z][a-z0-9+.-]*://[^\" \\\\\t\r\n]+$")
    message(FATAL_ERROR "Build setting ${_name} is not a web address: \"${${_name}}\"")
  endif()
endwhile()
if(NOT twitterApiBaseUrl MATCHES "/$")
  message(FATAL_ERROR "Build setting twitterApiBaseUrl must end in a slash: \"${twitterApiBaseUrl}\"")
endif()

while(_quillora_key_settings)
  list(POP_FRONT _quillora_key_settings _name _pattern _length _doc)
  set(${_name} "" CACHE STRING "${_doc} (${_length} characters; empty for none)")
  mark_as_advanced(${_name})
  string(LENGTH "${${_name}}" _actual)
  # The message names the setting and its form, never its value.
  if(NOT "${${_name}}" STREQUAL "" AND (NOT _actual EQUAL _length OR NOT "${${_name}}" MATCHES "${_pattern}"))
    message(FATAL_ERROR "Build setting ${_name} must be empty or ${_length} characters matching ${_pattern}")
  endif()
endwhile()
unset(_name)
unset(_default)
unset(_doc)
unset(_pattern)
unset(_length)
unset(_actual)

configure_file("${PROJECT_SOURCE_DIR}/app/BuildSettings.h.in"
               "${CMAKE_BINARY_DIR}/generated/app/BuildSettings.h" @ONLY)
add_library(quillora_build_settings INTERFACE)
target_include_directories(quillora_build_settings INTERFACE "${CMAKE_BINARY_DIR}/generated")
