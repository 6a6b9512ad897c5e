// The boundary to OpenSSL's certificates, signatures and timestamps.
#pragma once

#include <openssl/x509v3.h>

#include <memory>
#include <vector>

#include "base/crypto.h"
#include "base/error.h"

namespace corvex {

// Takes over what OpenSSL made, which may be null: Own(X509_new(), X509_free).
template <class T>
std::shared_ptr<T> Own(T* object, void (*release)(T*)) {
  return object ? std::shared_ptr<T>(object, release) : nullptr;
}

// Null for bytes that do not begin with such a structure.
template <class T>
std::shared_ptr<T> FromDer(ByteView der, T* (*decode)(T**, const unsigned char**, long),
                           void (*release)(T*)) {
  const unsigned char* next = AsUnsigned(der);
  return der.empty() ? nullptr : Own(decode(nullptr, &next, static_cast<long>(der.size())), release);
}

template <class T>
Bytes ToDer(const T* object, int (*encode)(const T*, unsigned char**)) {
  const int size = encode(object, nullptr);
  Require(size > 0, "Cannot encode the structure");
  Bytes der(size, '\0');
  unsigned char* next = Writable(der);
  encode(object, &next);
  return der;
}

// What `print` writes to the BIO that it is given.
template <class Print>
std::string Printed(Print print) {
  const auto bio = Own(BIO_new(BIO_s_mem()), BIO_free_all);
  print(bio.get());
  char* text = nullptr;
  const long size = BIO_get_mem_data(bio.get(), &text);
  return {text, text + size};
}

ByteView ViewOf(const ASN1_STRING* string);
// In seconds since 1970; 0 for a missing or malformed time.
int64_t UnixTimeOf(const ASN1_TIME* time);
// The content of each PEM block, or the bytes themselves if they have none.
std::vector<Bytes> WithoutPem(ByteView bytes);

}  // namespace corvex
