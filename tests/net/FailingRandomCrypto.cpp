// A stand-in for OpenSSL's libcrypto whose random generator always fails, so
// that the signer's tests can see what it does without a nonce. Its HMAC-SHA1
// gives 20 zero bytes and its Base64 a fixed text: enough for a request to be
// signed, were a nonce ever made.
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cstring>

extern "C" {

__attribute__((visibility("default"))) unsigned char* HMAC(const EVP_MD*, const void*, int, const unsigned char*, size_t,
    unsigned char* md, unsigned int* md_len)
{
    std::memset(md, 0, 20);
    *md_len = 20;
    return md;
}

__attribute__((visibility("default"))) const EVP_MD* EVP_sha1(void)
{
    return nullptr;
}

__attribute__((visibility("default"))) int EVP_EncodeBlock(unsigned char* t, const unsigned char*, int)
{
    std::memcpy(t, "AAAA", 5);
    return 4;
}

__attribute__((visibility("default"))) int RAND_bytes(unsigned char*, int)
{
    return 0;
}
}
