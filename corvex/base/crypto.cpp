/*
 * Wraps the digests, random numbers and ciphers so that they take and return byte strings and
 * report failure by throwing. Hash is the one-call form of Hasher, and the two AES functions share
 * one routine that differs by a flag. Each cipher call starts from fresh state, so nothing carries
 * over between calls.
 */
#include "base/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

#include "base/mupdf.h"

namespace corvex {
namespace {

// A worker may still be using OpenSSL while the process exits.
[[maybe_unused]] const int kInitialized = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);

// The result is as long as the input, since padding is off: 32 bytes give 32. The input must be a
// multiple of 16 bytes, and an `iv` that is not empty must hold 16, because OpenSSL is not told
// its length.
Bytes Aes(ByteView key, ByteView iv, ByteView blocks, bool encrypt) {
  constexpr unsigned char kZeros[16] = {};
  Require(key.size() == 16 || key.size() == 32, "The key has the wrong length for AES");
  const std::shared_ptr<EVP_CIPHER_CTX> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  Bytes result(blocks.size(), '\0');
  int count = 0;
  // The context is tested first, as the later calls use it. OpenSSL takes the length as an int,
  // hence the limit.
  Require(context && blocks.size() <= INT_MAX &&
              EVP_CipherInit(context.get(), key.size() == 16 ? EVP_aes_128_cbc() : EVP_aes_256_cbc(),
                             AsUnsigned(key), iv.empty() ? kZeros : AsUnsigned(iv), encrypt) &&
              EVP_CIPHER_CTX_set_padding(context.get(), false) &&
              EVP_CipherUpdate(context.get(), Writable(result), &count, AsUnsigned(blocks), blocks.size()),
          "Cannot run AES over the data");
  return result;
}

}  // namespace

// The context is shared, so a copy of a Hasher continues the same digest instead of branching off.
Hasher::Hasher(const char* algorithm) : m_context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
  const EVP_MD* digest = EVP_get_digestbyname(algorithm);
  Require(m_context && digest && EVP_DigestInit(m_context.get(), digest), "The digest ", algorithm,
          " is not available");
}

Hasher& Hasher::Add(ByteView bytes) {
  Require(EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size()), "Cannot calculate the digest");
  return *this;
}

// Ends the digest; nothing may be added afterwards.
Bytes Hasher::Finish() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  Require(EVP_DigestFinal(m_context.get(), digest, &size), "Cannot calculate the digest");
  // Cuts the buffer to the digest's real size, 32 bytes for SHA256.
  return Bytes(AsView(digest, size));
}

Bytes Hash(const char* algorithm, ByteView bytes) {
  return Hasher(algorithm).Add(bytes).Finish();
}

Bytes RandomBytes(size_t count) {
  Bytes bytes(count, '\0');
  // Compares with 1 because a failure can also be -1, which would pass as true.
  Require(RAND_bytes(Writable(bytes), static_cast<int>(count)) == 1, "The system gives no random numbers");
  return bytes;
}

// OpenSSL keeps RC4 in a module that it would have to load.
Bytes Rc4(ByteView key, ByteView data) {
  // RC4 is its own inverse, so this both encrypts and decrypts. A text must come in one piece,
  // since each call restarts the key stream.
  fz_arc4 state;
  fz_arc4_init(&state, AsUnsigned(key), key.size());
  Bytes result(data.size(), '\0');
  fz_arc4_encrypt(&state, Writable(result), AsUnsigned(data), data.size());
  return result;
}

Bytes AesEncrypt(ByteView key, ByteView iv, ByteView blocks) {
  return Aes(key, iv, blocks, true);
}

Bytes AesDecrypt(ByteView key, ByteView iv, ByteView blocks) {
  return Aes(key, iv, blocks, false);
}

}  // namespace corvex
