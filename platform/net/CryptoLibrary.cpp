/*
 * Loads the named library and resolves all four functions or returns null, so a caller that gets a
 * result can call any of them without testing the pointers.
 */
#include "platform/net/CryptoLibrary.h"

#include "platform/net/SharedLibrary.h"

namespace quillora::net {

std::unique_ptr<const CryptoLibrary> CryptoLibrary::load(const std::string& name)
{
    auto library = SharedLibrary::open("oauth", name);
    if (!library)
        return nullptr;
    auto crypto = std::make_unique<CryptoLibrary>();
    bool complete = library->resolve("HMAC", crypto->hmac) && library->resolve("EVP_sha1", crypto->sha1)
        && library->resolve("EVP_EncodeBlock", crypto->encodeBlock) && library->resolve("RAND_bytes", crypto->randomBytes);
    if (!complete)
        return nullptr;
    return crypto;
}

}
