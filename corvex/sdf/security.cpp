/*
 * Ties a document to the handler that encrypts its saves, and unlocks the file that it was opened
 * from. ReadFromFile comes first: it sets m_ofFile and m_encryption, on which unlocking and the
 * checks of embedded files rest. A right password leads through Unlock to StartDecrypting, which
 * hands the key to MuPDF and drops what was read without it. SetHandler may exchange m_handler
 * later, while m_encryption goes on describing the opened file.
 */
#include "sdf/security.h"

#include "base/crypto.h"
#include "base/mupdf.h"
#include "sdf/inspect.h"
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
  if (!MuCryptOf(m_document.raw())) return;
  m_ofFile = std::make_shared<SecurityHandler>(Encryption::Read(m_document));
  // The handler is not stale yet, so this is the same object that its Accept later gives the key
  // to; m_encryption needs no update after unlocking.
  m_encryption = m_ofFile->Resolve({});
  Replace(m_ofFile);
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
  // The file's key comes from the file's own handler. One set later only tells whether the
  // password is its own, and MuPDF's key stays as it is.
  if (!m_hasKey && m_handler == m_ofFile) StartDecrypting(m_handler->Resolve({})->cipher());
  return true;
}

bool Security::Initialize() {
  if (m_handler) Unlock(m_handler->offered_password());
  // Where only embedded files are encrypted, the rest is read without the key (7.6.6).
  const Cipher& cipher = m_encryption ? m_encryption->cipher() : Cipher();
  // m_hasKey stays false on this path, so Unseal still refuses embedded files until a password is
  // given.
  if (m_document.NeedsPassword() && cipher.strings == Cipher::Method::kNone &&
      cipher.streams == Cipher::Method::kNone) {
    m_document.SetNeedsPassword(false);
    if (!m_document.Attached<Storage>().is_arriving) m_document.RepairNowOrNever();
  }
  return !m_document.NeedsPassword();
}

void Security::UnlockWithKey(const Encryption& known) {
  if (m_hasKey || !m_ofFile) return;
  if (known.cipher().key.empty()) return void(Initialize());
  // Passed as a user's access. Accept only ever adds the owner's right, so one gained before is
  // kept.
  m_ofFile->Accept({known.cipher().key, false, known.user_password()});
  StartDecrypting(m_ofFile->Resolve({})->cipher());
}

// MuPDF takes passwords only as C strings, so it is handed the key that they lead to.
void Security::StartDecrypting(const Cipher& cipher) {
  pdf_document* raw = m_document.raw();
  std::ranges::copy(cipher.key, Mu(pdf_crypt_key, MuCryptOf(raw)));
  m_hasKey = true;
  // Nothing that was read already needed the key.
  if (!m_document.NeedsPassword()) return;
  m_document.SetNeedsPassword(false);
  {
    // What MuPDF read while it opened the file was decrypted with no key, except for these two.
    const MuObj dictionary(Mu(pdf_keep_obj, Mu(pdf_resolve_indirect, m_document.Trailer()["Encrypt"].raw())));
    const MuObj id(Mu(pdf_keep_obj, Mu(pdf_resolve_indirect, m_document.Trailer()["ID"].raw())));
    // Objects cached before the key was known are dropped, to be read again with it. The two
    // references held above keep their objects from being dropped, and so from being decrypted on
    // a second reading.
    Mu(pdf_clear_xref, raw);
  }
  if (m_document.WasRepaired()) {
    // The object streams come first, since the catalog that the trailer must point to may lie in
    // one.
    Mu(pdf_repair_obj_stms, raw);
    Mu(pdf_repair_trailer, raw);
    DropTrailerPlaceholders(raw);
  }
  if (!m_document.Attached<Storage>().is_arriving) m_document.RepairNowOrNever();
  // Comes last, because it finds the metadata through the catalog, which the steps above make
  // readable.
  if (!cipher.covers_metadata) KeepMetadataPlain();
}

bool Security::IsSealed(const Obj& stream) const {
  if (!m_encryption || m_encryption->file_filter().empty() || !stream["Type"].IsName("EmbeddedFile"))
    return false;
  // Its own crypt filter (7.4.10) is the one that counts, and MuPDF applies that.
  const Obj filter = stream["Filter"];
  if ((filter.IsArray() ? filter.At(0) : filter).IsName("Crypt") || &stream.document() != &m_document)
    return false;
  const MuXrefRow row = MuLoadedRow(m_document.raw(), stream.number());
  return !row.stream_data && row.stream_offset > 0;
}

Bytes Security::Unseal(const Obj& stream) const {
  Require(m_hasKey, "The embedded file is encrypted: give the document's password to read it");
  const Bytes stored = StoredStreamData(stream);
  const MuStream source(Mu(fz_open_memory, AsUnsigned(stored), stored.size()));
  const MuObj filter(Mu(pdf_new_name, m_encryption->file_filter().c_str()));
  return ReadAll(MuStream(Mu(pdf_open_crypt_with_filter, source.get(), MuCryptOf(m_document.raw()),
                             filter.get(), stream.number(), stream.generation()))
                     .get());
}

// Needs an encrypted file, since m_encryption is used unchecked. An AES-128 stream of object 12
// that is to be saved as object 15 fails is_same_place and cannot keep its stored data; under
// AES-256 it can.
bool Security::KeepsSeal(const Encryption& target, const Obj& stream, int number, int generation) const {
  const Cipher& own = m_encryption->cipher();
  const bool is_same_key = &target == m_encryption.get() || (m_hasKey && target.cipher().key == own.key);
  // Up to AES-128 each object has a key of its own.
  const bool is_same_place = own.files == Cipher::Method::kAes256 || own.files == Cipher::Method::kNone ||
                             (number == stream.number() && generation == stream.generation());
  return is_same_key && is_same_place && target.cipher().files == own.files;
}

// MuPDF would decrypt the stream regardless of /EncryptMetadata.
void Security::KeepMetadataPlain() {
  const Obj metadata = m_document.Catalog()["Metadata"];
  if (!metadata.IsStream()) return;
  // A negative /Length counts as 0; cast to size_t, -1 would be the largest length there is.
  const size_t length = std::max<int64_t>(metadata["Length"].AsInt64(), 0);
  const MuXrefRow row = MuLoadedRow(m_document.raw(), metadata.number());
  if (row.stream_data) return;
  const Bytes data = m_document.Attached<Storage>().opened->Read(row.stream_offset, length);
  MuKeepStreamData(m_document.raw(), metadata.number(), CopyToBuffer(data));
}

}  // namespace corvex
