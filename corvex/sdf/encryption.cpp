/*
 * Implements the password security of PDF files: the older kind, where the key is a hash of the
 * user's password, and the modern one from revision 5 on, where a random key is wrapped for the
 * user's and the owner's password. Read takes an Encryption from an open file, without its key;
 * Authenticate tries a password and returns an Access, and Accept puts its key in place for
 * Cipher::Encrypt. Create makes one complete with its key, and prints the dictionary last because
 * that holds the other results.
 */
#include "sdf/encryption.h"

#include "base/crypto.h"
#include "base/mupdf.h"
#include "sdf/document.h"
#include "sdf/objprinter.h"

namespace corvex {
namespace {

using Method = Cipher::Method;

// The length is given because the bytes include zeros, at which a plain C string would end.
constexpr ByteView kPadding(
    "\x28\xBF\x4E\x5E\x4E\x75\x8A\x41\x64\x00\x4E\x56\xFF\xFA\x01\x08"
    "\x2E\x2E\x00\xB6\xD0\x68\x3E\x80\x2F\x0C\xA9\xFE\x64\x53\x69\x7A",
    32);

Bytes Padded(ByteView password) {
  return Concat(password.substr(0, 32), kPadding).substr(0, 32);
}

Bytes Unpadded(ByteView padded) {
  // Ends at the latest with an empty rest, which counts as a start of the padding. A 32-byte
  // password that ends in the padding's first byte loses that byte, but Padded puts it back, so
  // the key is the same.
  size_t size = 0;
  while (!kPadding.starts_with(padded.substr(size))) ++size;
  return Bytes(padded.substr(0, size));
}

Bytes LittleEndian(uint32_t value, int count) {
  Bytes bytes;
  for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> 8 * i);
  return bytes;
}

// From revision 3 on, twenty passes with the key varied. They commute, so this also undoes itself.
Bytes Rc4Rounds(int revision, ByteView key, Bytes data) {
  // Round 0 leaves the key as it is, so below revision 3 this is plain RC4.
  for (int round = 0; round < (revision >= 3 ? 20 : 1); ++round) {
    Bytes varied(key);
    for (char& byte : varied) byte = static_cast<char>(byte ^ round);
    data = Rc4(varied, data);
  }
  return data;
}

// Embedded files take the filter of streams unless they have their own.
std::string FilterOf(const Obj& dictionary, const char* key) {
  return (std::string_view(key) == "EFF" && !dictionary[key] ? dictionary["StmF"] : dictionary[key])
      .AsName("Identity");
}

// Crypt filters exist only from version 4 on; before that RC4 covers everything. A filter that the
// dictionary does not define, or a method not known here, counts as no encryption.
Method MethodOf(const Obj& dictionary, const char* key) {
  if (dictionary["V"].AsInt() < 4) return Method::kRc4;
  const std::string filter = FilterOf(dictionary, key);
  if (filter == "Identity") return Method::kNone;
  const std::string name = dictionary["CF"][filter]["CFM"].AsName();
  if (name == "AESV3") return Method::kAes256;
  if (name == "AESV2") return Method::kAes128;
  return name == "V2" ? Method::kRc4 : Method::kNone;
}

}  // namespace

// Algorithms 1 and 1.A.
Bytes Cipher::Encrypt(Method method, int number, int generation, ByteView data) const {
  if (method == Method::kNone) return Bytes(data);
  Require(!key.empty(), "The document's password has not been given, and its key is needed to encrypt");
  Bytes object_key = key;
  if (method != Method::kAes256) {
    // Each object gets its own key from its number and generation, while AES-256 uses the file's
    // key for all. MD5 gives 16 bytes, which caps the length: a 5-byte key makes one of 10, a
    // 16-byte key one of 16 and not 21.
    object_key = Hash("MD5", Concat(key, LittleEndian(number, 3), LittleEndian(generation, 2),
                                    method == Method::kAes128 ? "sAlT" : ""))
                     .substr(0, key.size() + 5);
  }
  if (method == Method::kRc4) return Rc4(object_key, data);
  const Bytes iv = RandomBytes(16);
  // From 1 to 16, never 0, so that the last byte always tells how many to strip: 20 bytes get 12
  // more, 32 get 16.
  const size_t padding = 16 - data.size() % 16;
  return iv + AesEncrypt(object_key, iv, Concat(data, Bytes(padding, static_cast<char>(padding))));
}

Encryption Encryption::Read(Document& document) {
  pdf_crypt* crypt = MuCryptOf(document.raw());
  const Obj trailer(document, Mu(pdf_trailer, document.raw()));
  Obj dictionary = trailer["Encrypt"];
  // After a repair MuPDF would read it anew and decrypt its strings.
  if (dictionary.IsIndirect() && document.WasRepaired())
    dictionary =
        Obj(document, MuObj(Mu(pdf_load_unencrypted_object, document.raw(), dictionary.number())).get());
  Encryption read;
  read.m_cipher = {.strings = MethodOf(dictionary, "StrF"),
                   .streams = MethodOf(dictionary, "StmF"),
                   .files = MethodOf(dictionary, "EFF"),
                   .covers_metadata = Mu(pdf_crypt_encrypt_metadata, crypt) != 0};
  if (dictionary["V"].AsInt() >= 4 && FilterOf(dictionary, "EFF") != FilterOf(dictionary, "StmF"))
    read.m_fileFilter = FilterOf(dictionary, "EFF");
  read.m_scheme = {.revision = Mu(pdf_crypt_revision, crypt),
                   .key_bits = Mu(pdf_crypt_length, crypt),
                   .method = std::max({read.m_cipher.strings, read.m_cipher.streams, read.m_cipher.files}),
                   .permissions = Mu(pdf_crypt_permissions, crypt),
                   .covers_metadata = read.m_cipher.covers_metadata};
  const bool modern = read.m_scheme.revision >= 5;
  read.m_scheme.key_bits = modern ? 256 : std::clamp(read.m_scheme.key_bits, 40, 128);
  // A modern entry is a 32-byte hash and two 8-byte salts, 48 in all; anything stored after that
  // is left out.
  read.m_owner = AsView(Mu(pdf_crypt_owner_password, crypt), modern ? 48 : 32);
  read.m_user = AsView(Mu(pdf_crypt_user_password, crypt), modern ? 48 : 32);
  read.m_ownerKey = AsView(Mu(pdf_crypt_owner_encryption, crypt), 32);
  read.m_userKey = AsView(Mu(pdf_crypt_user_encryption, crypt), 32);
  read.m_fileId = trailer["ID"].At(0).AsBytes();
  read.m_dictionary = PrintResolved(dictionary);
  return read;
}

Encryption Encryption::Create(const EncryptionScheme& scheme, const std::optional<Bytes>& user_password,
                              const std::optional<Bytes>& owner_password, ByteView file_id,
                              const Encryption* previous) {
  Encryption made;
  made.m_scheme = scheme;
  made.m_scheme.covers_metadata |= scheme.revision < 4;
  made.m_cipher = {{}, scheme.method, scheme.method, scheme.method, made.m_scheme.covers_metadata};
  made.m_userPassword = user_password;
  made.m_fileId = file_id;
  if (previous &&
      (previous->m_scheme.revision != scheme.revision || previous->m_scheme.key_bits != scheme.key_bits))
    previous = nullptr;
  // A legacy key is a hash of the user's password, whereas a modern one can be taken over from
  // `previous` with the entries that wrap it.
  Require(user_password || (previous && scheme.revision >= 5),
          "The user password is not known; set it before changing the encryption");
  // The owner's entry depends on the user's password.
  if (previous && previous->m_userPassword != user_password) previous = nullptr;
  scheme.revision >= 5 ? made.CreateModern(owner_password, previous)
                       : made.CreateLegacy(owner_password, previous);
  made.m_dictionary = made.PrintDictionary();
  return made;
}

std::optional<Access> Encryption::Authenticate(ByteView password) const {
  if (m_scheme.revision < 5) return AuthenticateLegacy(password);
  // The owner's hash covers the user's entry too. A password that opens both entries yields the
  // user's password together with the owner's rights; one that opens only the owner's yields the
  // key, but not the user's password.
  const std::optional<Bytes> as_owner = UnwrapKey(password, m_owner, m_ownerKey, m_user);
  if (const std::optional<Bytes> key = UnwrapKey(password, m_user, m_userKey, {}))
    return Access{*key, as_owner.has_value(), Bytes(password)};
  if (as_owner) return Access{*as_owner, true};
  return std::nullopt;
}

void Encryption::Accept(const Access& access) {
  m_cipher.key = access.key;
  if (access.user_password) m_userPassword = access.user_password;
}

// Algorithm 2.
Bytes Encryption::LegacyKey(ByteView user_password) const {
  const size_t size = m_scheme.key_bits / 8;
  const bool plain_metadata = m_scheme.revision >= 4 && !m_scheme.covers_metadata;
  // The owner's entry, the permissions and the file id are all hashed, so they must be set first,
  // and a change to one of them makes another key.
  Bytes hash = Hash("MD5", Concat(Padded(user_password), m_owner, LittleEndian(m_scheme.permissions, 4),
                                  m_fileId, plain_metadata ? "\xFF\xFF\xFF\xFF" : ""));
  for (int round = 0; m_scheme.revision >= 3 && round < 50; ++round) hash = Hash("MD5", hash.substr(0, size));
  return hash.substr(0, size);
}

// Algorithm 3, steps a to d. Readers hash only as many bytes as the key has, as in algorithm 2.
Bytes Encryption::LegacyOwnerKey(ByteView owner_password) const {
  const size_t size = m_scheme.key_bits / 8;
  Bytes hash = Hash("MD5", Padded(owner_password));
  for (int round = 0; m_scheme.revision >= 3 && round < 50; ++round) hash = Hash("MD5", hash.substr(0, size));
  return hash.substr(0, size);
}

// Algorithms 4 and 5, without the arbitrary padding of the latter.
Bytes Encryption::LegacyUserEntry(ByteView key) const {
  const int revision = m_scheme.revision;
  return Rc4Rounds(revision, key, revision >= 3 ? Hash("MD5", Concat(kPadding, m_fileId)) : Bytes(kPadding));
}

// Algorithms 6 and 7.
std::optional<Access> Encryption::AuthenticateLegacy(ByteView password) const {
  // The owner's entry holds the padded user password, encrypted with the owner's key. A wrong
  // owner password reveals only garbage, which fails the test below like a wrong user password.
  const Bytes revealed = Unpadded(Rc4Rounds(m_scheme.revision, LegacyOwnerKey(password), m_owner));
  for (const bool is_owner : {true, false}) {
    const Bytes user_password(is_owner ? revealed : password);
    const Bytes key = LegacyKey(user_password);
    // Compares just the computed part, because from revision 3 on that is 16 bytes and the other
    // 16 are arbitrary.
    if (m_user.starts_with(LegacyUserEntry(key))) return Access{key, is_owner, user_password};
  }
  return std::nullopt;
}

void Encryption::CreateLegacy(const std::optional<Bytes>& owner_password, const Encryption* previous) {
  const Bytes& user_password = *m_userPassword;
  // The order is fixed: the key hashes the owner's entry, and the user's entry is made with the
  // key. Without an owner password the previous entry stays if there is one, or else the user's
  // password serves as the owner's.
  m_owner = previous && !owner_password
                ? previous->m_owner
                : Rc4Rounds(m_scheme.revision, LegacyOwnerKey(owner_password.value_or(user_password)),
                            Padded(user_password));
  m_cipher.key = LegacyKey(user_password);
  m_user = LegacyUserEntry(m_cipher.key);
  m_user.resize(32);
}

// Algorithm 2.B; revision 5 stops after its first step.
Bytes Encryption::HashPassword(ByteView password, ByteView salt, ByteView user_entry) const {
  password = password.substr(0, 127);
  Bytes hash = Hash("SHA256", Concat(password, salt, user_entry));
  if (m_scheme.revision == 5) return hash;
  for (int round = 1;; ++round) {
    Bytes repeated;
    // 64 repeats make the length a multiple of 16, so AES needs no padding.
    for (int i = 0; i < 64; ++i) repeated.append(password).append(hash).append(user_entry);
    const Bytes encrypted = AesEncrypt(hash.substr(0, 16), hash.substr(16, 16), repeated);
    int sum = 0;
    // The first 16 bytes count as one big-endian number modulo 3. Since 256 leaves 1 when divided
    // by 3, the sum of the bytes leaves the same rest: 01 03 is 259, rest 1, and so is 1 + 3.
    for (const unsigned char byte : encrypted.substr(0, 16)) sum += byte;
    hash = Hash(sum % 3 == 0 ? "SHA256" : sum % 3 == 1 ? "SHA384" : "SHA512", encrypted);
    // Ends after 64 rounds at the earliest, if the last byte is at most 32. The limit grows by one
    // a round, so round 287, which allows 255, is the last possible.
    if (round >= 64 && static_cast<unsigned char>(encrypted.back()) <= round - 32) return hash.substr(0, 32);
  }
}

// Algorithm 2.A. An entry is a hash, the salt for that, and the salt for the key.
std::optional<Bytes> Encryption::UnwrapKey(ByteView password, ByteView entry, ByteView wrapped,
                                           ByteView extra) const {
  if (!entry.starts_with(HashPassword(password, entry.substr(32, 8), extra))) return std::nullopt;
  return AesDecrypt(HashPassword(password, entry.substr(40, 8), extra), {}, wrapped);
}

// Algorithms 8 and 9.
void Encryption::WrapKey(ByteView password, ByteView extra, Bytes& entry, Bytes& wrapped) const {
  const Bytes salts = RandomBytes(16);
  entry = HashPassword(password, salts.substr(0, 8), extra) + salts;
  wrapped = AesEncrypt(HashPassword(password, salts.substr(8), extra), {}, m_cipher.key);
}

void Encryption::CreateModern(const std::optional<Bytes>& owner_password, const Encryption* previous) {
  if (previous) {
    m_cipher.key = previous->m_cipher.key;
    std::tie(m_user, m_userKey) = std::tie(previous->m_user, previous->m_userKey);
    std::tie(m_owner, m_ownerKey) = std::tie(previous->m_owner, previous->m_ownerKey);
  } else {
    // The key must be there before WrapKey, which encrypts it.
    m_cipher.key = RandomBytes(32);
    WrapKey(*m_userPassword, {}, m_user, m_userKey);
  }
  // Comes last because the owner's hash includes the user's finished entry. With nothing to take
  // over and no owner password, the user's serves for both.
  if (owner_password || !previous)
    WrapKey(owner_password ? *owner_password : *m_userPassword, m_user, m_owner, m_ownerKey);
}

Bytes Encryption::PrintDictionary() const {
  const auto& [revision, key_bits, method, permissions, covers_metadata] = m_scheme;
  // Revision 3 gives version 2 for a 128-bit key and version 1 for a 40-bit one.
  const int version = revision >= 5 ? 5 : revision == 4 ? 4 : key_bits > 40 ? 2 : 1;
  Bytes text = Concat("<</Filter/Standard/V ", version, "/R ", revision, "/Length ", key_bits, "/P ",
                      permissions, "/O", HexString(m_owner), "/U", HexString(m_user));
  if (revision >= 4) {
    const char* name = method == Method::kAes256 ? "AESV3" : method == Method::kAes128 ? "AESV2" : "V2";
    text += Concat("/CF<</StdCF<</AuthEvent/DocOpen/CFM/", name, "/Length ", key_bits / 8,
                   ">>>>/StmF/StdCF/StrF/StdCF", covers_metadata ? "" : "/EncryptMetadata false");
  }
  if (revision >= 5) {
    // Algorithm 10.
    const Bytes check = Concat(LittleEndian(permissions, 4), "\xFF\xFF\xFF\xFF", covers_metadata ? 'T' : 'F',
                               "adb", RandomBytes(4));
    // The check is 4 + 4 + 1 + 3 + 4 = 16 bytes, one AES block. Encrypted with the file's key, it
    // lets a reader notice that /P was altered.
    text += Concat("/OE", HexString(m_ownerKey), "/UE", HexString(m_userKey), "/Perms",
                   HexString(AesEncrypt(m_cipher.key, {}, check)));
  }
  return text + ">>";
}

std::optional<Bytes> ToPdfDocEncoding(std::string_view utf8) {
  const auto& table = fz_unicode_from_pdf_doc_encoding;
  Bytes bytes;
  for (const char32_t character : DecodeUtf8(utf8)) {
    // A character's place in the table is its byte. One that has no place makes the whole text
    // fail, instead of being replaced or left out.
    const auto found = std::ranges::find(table, character);
    if (found == std::end(table)) return std::nullopt;
    bytes += static_cast<char>(found - table);
  }
  return bytes;
}

}  // namespace corvex
