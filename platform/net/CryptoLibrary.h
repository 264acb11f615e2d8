#pragma once

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <string>

namespace quillora::net {

// The functions of OpenSSL's libcrypto that OAuthSigner calls, taken from the
// library when the first request is signed (see SharedLibrary). Null when it cannot be loaded.
struct CryptoLibrary {
    static std::unique_ptr<const CryptoLibrary> load(const std::string& name);

    decltype(&HMAC) hmac = nullptr;
    decltype(&EVP_sha1) sha1 = nullptr;
    decltype(&EVP_EncodeBlock) encodeBlock = nullptr;
    decltype(&RAND_bytes) randomBytes = nullptr;
};

}
