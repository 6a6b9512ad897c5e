/*
 * Keeps the settings and passwords of an encryption and turns them into an Encryption when Resolve
 * is called. Setters such as SetPermission go through WillChange, which marks the handler stale,
 * so several changes lead to one rebuilding. A handler read from a file has its m_encryption from
 * the start, and Authenticate tests passwords against it, learning the key and whether the owner's
 * right was gained. A new handler has none until the first Resolve and compares passwords with
 * those it was given.
 */
#include "sdf/securityhandler.h"

#include <set>

#include "base/error.h"
#include "base/settings.h"
#include "sdf/document.h"

namespace corvex {
namespace {

using Method = Cipher::Method;
using enum EncryptionAlgorithm;

Setting<std::set<uint32_t>> custom_ids;

// InFile writes passwords in this form and Authenticate tries it, so changing it would shut out
// files saved with an id.
Bytes WithCustomId(uint32_t id, ByteView password) {
  return Concat(id, ':', password);
}

// Table 22.
int32_t MaskOf(Permission permission) {
  // Indexed by the value of Permission, so the order must follow that enum. The last mask joins
  // the other eight: bits 2 to 5 make 0x3C and bits 8 to 11 make 0xF00, together 0xF3C.
  constexpr int32_t kMasks[] = {1 << 2, 1 << 3, 1 << 4, 1 << 5, 1 << 8, 1 << 9, 1 << 10, 1 << 11, 0xF3C};
  return kMasks[static_cast<int>(permission)];
}

// Revision 2 knows only the first four permissions, and each of them stands for a later one too.
Permission InRevision2(Permission permission) {
  switch (permission) {
    case Permission::kFillForms: return Permission::kAnnotate;
    case Permission::kAccessibility: return Permission::kCopy;
    case Permission::kAssemble: return Permission::kModify;
    case Permission::kPrintHighQuality: return Permission::kPrint;
    default: return permission;
  }
}

}  // namespace

SecurityHandler::SecurityHandler(EncryptionAlgorithm algorithm) : m_user(Password()) {
  SetAlgorithm(algorithm);
}

SecurityHandler::SecurityHandler(std::string_view name, int key_length, EncryptionAlgorithm algorithm)
    : SecurityHandler(algorithm) {
  Require(name.empty() || name == "Standard", "The only security handler is \"Standard\"");
  if (key_length == 0) return;
  // Lengths up to 32 are taken as bytes and larger ones as bits, so 16 and 128 mean the same key.
  // A length of 33 to 39 stays as it is and is refused below.
  const int bits = key_length > 0 && key_length <= 32 ? key_length * 8 : key_length;
  if (algorithm == kRc4_40 || algorithm == kRc4_128 || (algorithm == kDefault && bits < 128)) {
    Require(bits >= 40 && bits <= 128 && bits % 8 == 0, "An RC4 key has 40 to 128 bits");
    SetAlgorithm(bits == 40 ? kRc4_40 : kRc4_128);
    // SetAlgorithm has just set 128 for every length but 40, so a 56-bit key must be put back
    // here, under revision 3.
    m_scheme.key_bits = bits;
  } else {
    Require(bits == 128 || bits == 256, "An AES key has 128 or 256 bits");
    SetAlgorithm(bits == 128 ? kAes128 : kAes256);
  }
}

// Not stale, so Resolve answers the file's own encryption until something is changed. Members are
// initialized in the order of their declaration: m_scheme must be declared before m_encryption,
// which moves of_file away.
SecurityHandler::SecurityHandler(Encryption of_file)
    : m_scheme(of_file.scheme()),
      m_encryption(std::make_shared<Encryption>(std::move(of_file))),
      m_stale(false),
      m_isOwner(false) {}

std::shared_ptr<SecurityHandler> SecurityHandler::Custom(uint32_t id) {
  const auto handler = std::make_shared<SecurityHandler>(kAes256);
  handler->m_customId = id;
  return handler;
}

void SecurityHandler::RegisterCustom(uint32_t id) {
  custom_ids.Update([&](std::set<uint32_t>& ids) { ids.insert(id); });
}

void SecurityHandler::OnDestroy() {
  Require(!HasDocument(), "The security handler belongs to a document");
}

void SecurityHandler::JoinDocument(Document& document) {
  m_anchor = Obj(document, nullptr);
}

// Setters call this before they alter a field. The document is told first, so if that fails the
// handler is neither changed nor stale.
void SecurityHandler::WillChange() {
  if (HasDocument()) document().WillChange(0);
  m_stale = true;
}

EncryptionAlgorithm SecurityHandler::algorithm() const {
  if (IsAes()) return key_bits() == 256 ? kAes256 : kAes128;
  return key_bits() == 40 ? kRc4_40 : kRc4_128;
}

// Does not mark the handler stale; a caller that changes one in use calls WillChange first, as
// SetRevision does.
void SecurityHandler::SetAlgorithm(EncryptionAlgorithm algorithm) {
  auto chosen = std::tie(m_scheme.revision, m_scheme.key_bits, m_scheme.method);
  switch (algorithm) {
    case kRc4_40: chosen = std::tuple(2, 40, Method::kRc4); break;
    case kRc4_128: chosen = std::tuple(3, 128, Method::kRc4); break;
    case kAes128: chosen = std::tuple(4, 128, Method::kAes128); break;
    default: chosen = std::tuple(6, 256, Method::kAes256);
  }
}

void SecurityHandler::SetRevision(int revision) {
  Require(revision >= 2 && revision <= 6, "The revision is not one of 2 to 6");
  if (revision == m_scheme.revision) return;
  WillChange();
  // The cast needs kRc4_40, kRc4_128 and kAes128 to have the values 1, 2 and 3, for revisions 2, 3
  // and 4. For revision 5 SetAlgorithm sets 6, which the next line corrects.
  SetAlgorithm(revision >= 5 ? kAes256 : static_cast<EncryptionAlgorithm>(revision - 1));
  m_scheme.revision = revision;
}

void SecurityHandler::SetEncryptMetadata(bool encrypt) {
  WillChange();
  m_scheme.covers_metadata = encrypt;
}

bool SecurityHandler::IsAesStream(const Obj& stream) const {
  Require(stream.IsStream(), "The object is not a stream");
  if (stream["Type"].IsName("XRef")) return false;
  return IsAes() && (m_scheme.covers_metadata || !stream["Type"].IsName("Metadata"));
}

bool SecurityHandler::Permits(Permission permission) const {
  if (permission == Permission::kOwner) return m_isOwner;
  const auto is_set = [&](Permission bit) { return (m_scheme.permissions & MaskOf(bit)) != 0; };
  return is_set(permission) && (revision() > 2 || is_set(InRevision2(permission)));
}

void SecurityHandler::SetPermission(Permission permission, bool granted) {
  WillChange();
  const int32_t mask = MaskOf(permission);
  m_scheme.permissions = granted ? m_scheme.permissions | mask : m_scheme.permissions & ~mask;
}

void SecurityHandler::SetUserPassword(Password password) {
  WillChange();
  m_user = std::move(password);
}

void SecurityHandler::SetOwnerPassword(Password password) {
  WillChange();
  m_owner = std::move(password);
}

std::optional<Access> SecurityHandler::TryEmptyPassword() const {
  return m_encryption ? m_encryption->Authenticate({}) : std::nullopt;
}

bool SecurityHandler::IsUserPasswordRequired() const {
  return m_user ? !m_user->bytes.empty() : !TryEmptyPassword();
}

bool SecurityHandler::IsOwnerPasswordRequired() const {
  // Resolve puts the user's password in place of an empty owner's, so then the user's decides.
  if (m_owner) return !m_owner->bytes.empty() || IsUserPasswordRequired();
  return IsUserPasswordRequired() || !m_isOwner;
}

bool SecurityHandler::Authenticate(ByteView password) {
  if (!m_encryption) return password == UserPassword() || (!password.empty() && password == OwnerPassword());
  if (TryPassword(password, password, std::nullopt)) return true;
  // From revision 5 on passwords are UTF-8 in the file too, so only older ones are tried in the
  // other encoding.
  if (revision() < 5) {
    const std::optional<Bytes> encoded = ToPdfDocEncoding(password);
    if (encoded && *encoded != password && TryPassword(password, *encoded, std::nullopt)) return true;
  }
  std::set<uint32_t> ids = custom_ids.Get();
  if (m_customId) ids.insert(*m_customId);
  return std::ranges::any_of(
      ids, [&](uint32_t id) { return TryPassword(password, WithCustomId(id, password), id); });
}

bool SecurityHandler::TryPassword(ByteView password, ByteView in_file, std::optional<uint32_t> custom_id) {
  const std::optional<Access> access = m_encryption->Authenticate(in_file);
  if (!access) return false;
  if (custom_id) m_customId = custom_id;
  // The password is kept as it was given, and the form records whether the file has it otherwise.
  // A UTF-8 "é" that matched as the single byte 0xE9 is kept as text, and InFile encodes it again
  // for the next save.
  const Password given{Bytes(password), password == in_file ? Password::Form::kBytes : Password::Form::kText};
  const bool is_users = access->user_password == in_file;
  if (!m_user && is_users) m_user = given;
  // An owner's password that is the user's follows it when that changes.
  if (!m_owner && access->is_owner && !is_users) m_owner = given;
  // Follows the lines above because Accept fills an unknown m_user with the password as the file
  // has it, which would displace the form that was given.
  Accept(*access);
  return true;
}

void SecurityHandler::Accept(const Access& access) {
  m_encryption->Accept(access);
  m_isOwner |= access.is_owner;
  if (!m_user && access.user_password) m_user = Password{*access.user_password};
}

std::optional<Bytes> SecurityHandler::InFile(const std::optional<Password>& password) const {
  if (!password) return std::nullopt;
  if (m_customId) return WithCustomId(*m_customId, password->bytes);
  if (password->form == Password::Form::kBytes || revision() >= 5) return password->bytes;
  return ToPdfDocEncoding(password->bytes).value_or(password->bytes);
}

std::shared_ptr<const Encryption> SecurityHandler::Resolve(ByteView file_id) {
  if (!m_stale) return m_encryption;
  EncryptionScheme scheme = m_scheme;
  // The scheme may encrypt nothing but embedded files; a rebuilt one gets AES, of the strength
  // that its revision allows. This changes the local copy, not m_scheme.
  if (scheme.method == Method::kNone) scheme.method = revision() >= 5 ? Method::kAes256 : Method::kAes128;
  // An empty owner's password would let anybody in.
  const bool has_no_owner = m_owner && m_owner->bytes.empty();
  Require(m_user || !has_no_owner, "The user password is not known; set it before removing the owner's");
  // Passwords still unknown go in as null, along with the encryption being replaced. If this
  // fails, that one stays and the handler remains stale, so the next call tries again.
  m_encryption = std::make_shared<Encryption>(Encryption::Create(
      scheme, InFile(m_user), InFile(has_no_owner ? m_user : m_owner), file_id, m_encryption.get()));
  m_stale = false;
  return m_encryption;
}

}  // namespace corvex
