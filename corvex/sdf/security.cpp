#include "sdf/security.h"

#include "base/mupdf.h"
#include "sdf/repair.h"
#include "sdf/storedfile.h"

namespace corvex {

Security::~Security() {
  Replace(nullptr);
}

void Security::Replace(std::shared_ptr<SecurityHandler> handler) {
  if (m_handler) m_handler->Revoke();
  m_handler = std::move(handler);
  if (m_handler) m_handler->JoinDocument(m_document);
}

void Security::ReadFromFile() {
  if (!m_document.raw()->crypt) return;
  Replace(std::make_shared<SecurityHandler>(Encryption::Read(m_document)));
  m_document.SetNeedsPassword(true);
}

void Security::SetHandler(SecurityHandler* handler) {
  m_document.RequireReadable();
  if (handler == m_handler.get()) return;
  const bool is_taken = handler && handler->HasDocument();
  if (is_taken) handler->document().RequireReadable();
  m_document.WillChange(0);
  if (is_taken) return Replace(std::make_shared<SecurityHandler>(*handler));
  Replace(handler ? handler->SharedAs<SecurityHandler>() : nullptr);
}

bool Security::Unlock(ByteView password) {
  if (!m_handler) return true;
  if (!m_handler->Authenticate(password)) return false;
  if (m_document.NeedsPassword()) StartDecrypting(m_handler->Resolve({})->cipher());
  return true;
}

bool Security::Initialize() {
  if (m_handler) Unlock(m_handler->offered_password());
  return !m_document.NeedsPassword();
}

void Security::UnlockWithKey(const Encryption& known) {
  if (!m_document.NeedsPassword()) return;
  m_handler->Accept({known.cipher().key, false, known.user_password()});
  StartDecrypting(m_handler->Resolve({})->cipher());
}

// MuPDF takes passwords only as C strings, so it is handed the key that they lead to.
void Security::StartDecrypting(const Cipher& cipher) {
  pdf_document* raw = m_document.raw();
  std::ranges::copy(cipher.key, Mu(pdf_crypt_key, raw->crypt));
  m_document.SetNeedsPassword(false);
  {
    // What MuPDF read while it opened the file was decrypted with no key, except for these two.
    const MuObj dictionary(Mu(pdf_keep_obj, Mu(pdf_resolve_indirect, m_document.Trailer()["Encrypt"].raw())));
    const MuObj id(Mu(pdf_keep_obj, Mu(pdf_resolve_indirect, m_document.Trailer()["ID"].raw())));
    Mu(pdf_clear_xref, raw);
  }
  if (m_document.WasRepaired()) {
    Mu(pdf_repair_obj_stms, raw);
    Mu(pdf_repair_trailer, raw);
    DropTrailerPlaceholders(raw);
  }
  if (!m_document.Attached<Storage>().is_arriving) m_document.RepairNowOrNever();
  if (!cipher.covers_metadata) KeepMetadataPlain();
}

// MuPDF would decrypt the stream regardless of /EncryptMetadata.
void Security::KeepMetadataPlain() {
  const Obj metadata = m_document.Catalog()["Metadata"];
  if (!metadata.IsStream()) return;
  const size_t length = std::max<int64_t>(metadata["Length"].AsInt64(), 0);
  pdf_xref_entry* entry = Mu(pdf_cache_object, m_document.raw(), metadata.number());
  const Bytes data = m_document.Attached<Storage>().opened->Read(entry->stm_ofs, length);
  if (!entry->stm_buf) entry->stm_buf = CopyToBuffer(data).release();
}

}  // namespace corvex
