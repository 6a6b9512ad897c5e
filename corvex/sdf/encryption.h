// The standard security handler's keys and ciphers (ISO 32000-2, 7.6).
#pragma once

#include <optional>

#include "sdf/obj.h"

namespace corvex {

// Encrypts the strings and streams of one file.
struct Cipher {
  enum class Method { kNone, kRc4, kAes128, kAes256 };

  Bytes Encrypt(Method method, int number, int generation, ByteView data) const;

  Bytes key;
  // Embedded files have a method of their own (/EFF, 7.6.6).
  Method strings = Method::kNone, streams = Method::kNone, files = Method::kNone;
  bool covers_metadata = true;
};

// What the maker of a file chooses, besides its passwords.
struct EncryptionScheme {
  int revision = 6;
  int key_bits = 256;
  Cipher::Method method = Cipher::Method::kAes256;
  // The bits of table 22.
  int32_t permissions = -4;
  bool covers_metadata = true;
};

// What a password turned out to open.
struct Access {
  Bytes key;
  bool is_owner = false;
  // Up to revision 4 the owner's password reveals it.
  std::optional<Bytes> user_password;
};

// One file's encryption dictionary, and what it is bound to.
class Encryption {
 public:
  // Of a document that MuPDF has found to be encrypted; it has no key yet.
  static Encryption Read(Document& document);
  // A password that is not given is taken over from `previous`, where the algorithms allow that.
  // Otherwise the owner's is the user's, so that the empty password does not open the file.
  static Encryption Create(const EncryptionScheme& scheme, const std::optional<Bytes>& user_password,
                           const std::optional<Bytes>& owner_password, ByteView file_id,
                           const Encryption* previous);

  std::optional<Access> Authenticate(ByteView password) const;
  void Accept(const Access& access);

  const EncryptionScheme& scheme() const { return m_scheme; }
  const Cipher& cipher() const { return m_cipher; }
  const std::optional<Bytes>& user_password() const { return m_userPassword; }
  // The first half of the trailer's /ID.
  const Bytes& file_id() const { return m_fileId; }
  // In PDF syntax, with no references.
  const Bytes& dictionary() const { return m_dictionary; }
  // The crypt filter of embedded files, where that differs from the one of other streams.
  const std::string& file_filter() const { return m_fileFilter; }

 private:
  Bytes LegacyKey(ByteView user_password) const;
  Bytes LegacyOwnerKey(ByteView owner_password) const;
  Bytes LegacyUserEntry(ByteView key) const;
  std::optional<Access> AuthenticateLegacy(ByteView password) const;
  void CreateLegacy(const std::optional<Bytes>& owner_password, const Encryption* previous);

  Bytes HashPassword(ByteView password, ByteView salt, ByteView user_entry) const;
  std::optional<Bytes> UnwrapKey(ByteView password, ByteView entry, ByteView wrapped, ByteView extra) const;
  void WrapKey(ByteView password, ByteView extra, Bytes& entry, Bytes& wrapped) const;
  void CreateModern(const std::optional<Bytes>& owner_password, const Encryption* previous);

  Bytes PrintDictionary() const;

  EncryptionScheme m_scheme;
  Cipher m_cipher;
  std::optional<Bytes> m_userPassword;
  Bytes m_fileId, m_dictionary;
  std::string m_fileFilter;
  Bytes m_owner, m_user, m_ownerKey, m_userKey;  // /O, /U, /OE and /UE.
};

// The text in the encoding that revisions up to 4 use for passwords, if that has its characters.
std::optional<Bytes> ToPdfDocEncoding(std::string_view utf8);

}  // namespace corvex
