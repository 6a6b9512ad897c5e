#pragma once

#include "base/resource.h"
#include "sdf/encryption.h"

namespace corvex {

enum class EncryptionAlgorithm { kDefault, kRc4_40, kRc4_128, kAes128, kAes256, kLast = kAes256 };

enum class Permission {
  kPrint,
  kModify,
  kCopy,
  kAnnotate,
  kFillForms,
  kAccessibility,
  kAssemble,
  kPrintHighQuality,
  kOwner,  // All of them, and whether the owner's password was given.
  kLast = kOwner
};

struct Password {
  enum class Form { kBytes, kText };

  Bytes bytes;
  // A text is UTF-8 here, and in the file whatever the revision asks for.
  Form form = Form::kBytes;
};

// How a document is encrypted, or is to be at its next save.
class SecurityHandler final : public Resource {
 public:
  explicit SecurityHandler(EncryptionAlgorithm algorithm);
  // The key's length, in bits or bytes, chooses among the ciphers of the algorithm's family.
  SecurityHandler(std::string_view name, int key_length, EncryptionAlgorithm algorithm);
  explicit SecurityHandler(Encryption of_file);
  // AES-256 with the passwords "<id>:<password>".
  static std::shared_ptr<SecurityHandler> Custom(uint32_t id);
  // Lets documents of the custom handler with this id be opened.
  static void RegisterCustom(uint32_t id);

  void Hold() const override { m_anchor.Hold(); }
  void OnDestroy() override;
  bool HasDocument() const { return m_anchor.Exists(); }
  Document& document() const { return m_anchor.document(); }
  void JoinDocument(Document& document);

  EncryptionAlgorithm algorithm() const;
  int key_bits() const { return m_scheme.key_bits; }
  int revision() const { return m_scheme.revision; }
  void SetRevision(int revision);
  void SetEncryptMetadata(bool encrypt);
  bool IsAes() const { return m_scheme.method >= Cipher::Method::kAes128; }
  bool IsAesStream(const Obj& stream) const;
  bool IsRc4() const { return m_scheme.method == Cipher::Method::kRc4; }
  bool Permits(Permission permission) const;
  void SetPermission(Permission permission, bool granted);

  // Empty where they are not known.
  Bytes UserPassword() const { return m_user.value_or(Password()).bytes; }
  Bytes OwnerPassword() const { return m_owner.value_or(Password()).bytes; }
  void SetUserPassword(Password password);
  void SetOwnerPassword(Password password);
  bool IsUserPasswordRequired() const;
  bool IsOwnerPasswordRequired() const;

  // The password that initializing the document's security tries.
  void OfferPassword(ByteView password) { m_offered = password; }
  const Bytes& offered_password() const { return m_offered; }
  // Learns the key, and whose password it is, if the password is right.
  bool Authenticate(ByteView password);
  // The same for a file's key that is known already.
  void Accept(const Access& access);

  // Whether the next save has to be a full one on this handler's account.
  bool IsModified() const { return m_modified || m_stale; }
  void SetModified(bool modified) { m_modified = modified; }
  // The same object for as long as nothing changes. A new one is bound to `file_id`.
  std::shared_ptr<const Encryption> Resolve(ByteView file_id);

 private:
  void SetAlgorithm(EncryptionAlgorithm algorithm);
  void WillChange();
  std::optional<Bytes> InFile(const std::optional<Password>& password) const;
  bool TryPassword(ByteView password, ByteView in_file, std::optional<uint32_t> custom_id);
  std::optional<Access> TryEmptyPassword() const;

  EncryptionScheme m_scheme;
  std::optional<Password> m_user, m_owner;
  std::optional<uint32_t> m_customId;
  Bytes m_offered;
  // As it was opened or last saved; stale once a setting has changed.
  std::shared_ptr<Encryption> m_encryption;
  bool m_stale = true, m_modified = false;
  bool m_isOwner = true;
  // Names the document without keeping it open.
  Obj m_anchor;
};

}  // namespace corvex
