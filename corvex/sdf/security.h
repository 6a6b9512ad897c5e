#pragma once

#include "sdf/document.h"
#include "sdf/securityhandler.h"

namespace corvex {

// A document's security handler, and the unlocking of the file that it was opened from.
class Security final : public Attachment {
 public:
  explicit Security(Document& document) : m_document(document) {}
  ~Security() override;

  // Finds out whether the file that was just opened is encrypted, and tries the empty password.
  void ReadFromFile();
  // Null for a document that is saved without encryption.
  SecurityHandler* handler() const { return m_handler.get(); }
  // Null removes the security. A handler that another document has is copied.
  void SetHandler(SecurityHandler* handler);

  // Whether the password is right, as any is for a document without encryption.
  bool Unlock(ByteView password);
  // Whether the document can be read, after trying the password that its handler was offered.
  bool Initialize();
  // For a file that this engine has written or already reads with that key.
  void UnlockWithKey(const Encryption& known);

  // Where the file's crypt filter of embedded files differs from that of other streams, MuPDF reads them
  // as stored. Whether this is such a stream of the file, with its data still as it was.
  bool IsSealed(const Obj& stream) const;
  // Its data as stored, decrypted. An error until the password is given.
  Bytes Unseal(const Obj& stream) const;
  // Whether the stored data is what `target` would make of the stream at that number.
  bool KeepsSeal(const Encryption& target, const Obj& stream, int number, int generation) const;

 private:
  void Replace(std::shared_ptr<SecurityHandler> handler);
  void StartDecrypting(const Cipher& cipher);
  void KeepMetadataPlain();

  Document& m_document;
  std::shared_ptr<SecurityHandler> m_handler;
  // As the file was opened, and whether its key is known.
  std::shared_ptr<SecurityHandler> m_ofFile;
  std::shared_ptr<const Encryption> m_encryption;
  bool m_hasKey = false;
};

}  // namespace corvex
