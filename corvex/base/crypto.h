// The primitives that encryption and signatures share, all of them OpenSSL's or MuPDF's.
#pragma once

#include <memory>

#include "base/strings.h"

struct evp_md_ctx_st;

namespace corvex {

class Hasher {
 public:
  // By OpenSSL's name: "MD5", "SHA256".
  explicit Hasher(const char* algorithm);

  Hasher& Add(ByteView bytes);
  Bytes Finish();

 private:
  std::shared_ptr<evp_md_ctx_st> m_context;
};

Bytes Hash(const char* algorithm, ByteView bytes);
Bytes RandomBytes(size_t count);

Bytes Rc4(ByteView key, ByteView data);

// AES in CBC mode over whole blocks, with a key of 16 or 32 bytes. An empty `iv` is one of zeros.
Bytes AesEncrypt(ByteView key, ByteView iv, ByteView blocks);
Bytes AesDecrypt(ByteView key, ByteView iv, ByteView blocks);

inline const unsigned char* AsUnsigned(ByteView bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}
inline unsigned char* Writable(Bytes& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}
inline ByteView AsView(const unsigned char* bytes, size_t count) {
  return {reinterpret_cast<const char*>(bytes), count};
}

}  // namespace corvex
