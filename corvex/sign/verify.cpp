/*
 * Verifies signed fields against the bytes of the file and sums up a document's signatures in one
 * verdict. Verify gets the signed span, lets the sub-filter choose who checks digest and trust,
 * and then compares the signed revision with the present state of the document. Each step enters
 * its findings in the same SignatureVerification. The comparison runs even after a checker gave up
 * on the contents, and it may replace the document status that the checker set.
 */
#include "sign/verify.h"

#include "sdf/open.h"
#include "sdf/save.h"
#include "sdf/storedfile.h"
#include "sign/changes.h"
#include "sign/securitystore.h"
#include "sign/timestamp.h"
#include "sign/trust.h"

namespace corvex {
namespace {

// Bounds both the blank bytes that may follow a signed span and the distance from the file's end
// at which %%EOF is looked for.
constexpr size_t kTailBytes = 64;

Purpose PurposeOf(const SignatureField& field) {
  return field.IsCertification() ? Purpose::kCertification : Purpose::kApproval;
}

// The earliest time that a verified document timestamp vouches for the signature.
std::optional<int64_t> TimeOfLaterTimestamp(const SignatureField& field, const SignedSpan& span,
                                            const ValidationData& known, const VerificationOptions& options) {
  std::optional<int64_t> earliest;
  for (const SignatureField& other : SignatureField::All(field.document())) {
    const std::optional<SignedSpan> covering =
        other.sub_filter() == SubFilter::kRfc3161 ? other.Span() : std::nullopt;
    // The timestamp must cover the whole signature in the bytes before its own gap. For a
    // signature that ends at 5000, a gap at 5200 will do and one at 3000 will not. This also
    // leaves out the field itself.
    if (!covering || covering->gap_start < span.end) continue;
    const TimestampVerification stamp =
        VerifyTimestamp(other.Contents(), other.Digests(*covering), known, options);
    // The first verified stamp is its own minimum through value_or; a later one replaces it only
    // if it is earlier, so 900 and then 700 give 700.
    if (stamp.IsVerified()) earliest = std::min(stamp.time, earliest.value_or(stamp.time));
  }
  return earliest;
}

void VerifyCms(const SignedSpan& span, const VerificationOptions& options, SignatureVerification& result) {
  const SignatureField& field = result.field;
  const std::optional<Cms> cms = Cms::Parse(field.Contents(), options.TrustedFor(PurposeOf(field)));
  // Only adbe.pkcs7.sha1 holds content: the document's digest (12.8.3.3.1).
  if (!cms || cms->content().has_value() != (field.sub_filter() == SubFilter::kPkcs7Sha1)) {
    result.document_status = DocumentStatus::kCorruptContents;
    return;
  }
  const DigestSource digests = field.Digests(span);
  // With embedded content the signature is over that content, not over the span, so the digests
  // are made from it. The next step ties the content to the document.
  cms->VerifyDigest(cms->content() ? DigestsOf(Bytes(*cms->content())) : digests, options, result);
  // The embedded content has to equal the SHA-1 digest of the signed bytes. A failure found above
  // is kept, and even a match still has to pass the options' demands on strength.
  if (cms->content() && result.digest_status == DigestStatus::kVerified) {
    result.digest_status = *cms->content() == digests(DigestAlgorithm::kSha1)
                               ? StatusOfStrength(DigestAlgorithm::kSha1, options)
                               : DigestStatus::kAltered;
  }
  if (!cms->signer()) return;

  TrustQuestion question{*cms->signer(), PurposeOf(field), ReadSecurityStore(field.document())};
  // Must come before any timestamp is verified, since those calls are given question.known as it
  // stands.
  question.known.Add(cms->validation_data());
  std::shared_ptr<const TimestampVerification> stamp;
  if (const Bytes token = cms->EmbeddedTimestamp(); !token.empty() && options.checks_trust) {
    // An embedded timestamp vouches for the signature value, not for the document's bytes, so its
    // imprint is checked against that value.
    stamp = std::make_shared<TimestampVerification>(
        VerifyTimestamp(token, DigestsOf(Bytes(cms->signature_value())), question.known, options));
    if (stamp->IsVerified()) question.time = stamp->time;
  }
  // Document timestamps are consulted only if the embedded one gave no verified time. The search
  // verifies a token for each covering field, so it is spared when trust is not checked.
  if (!question.time && options.checks_trust)
    question.time = TimeOfLaterTimestamp(field, span, question.known, options);
  VerifyTrust(question, options, result);
  // A stamp that failed is kept too, so that its statuses can be reported. It is null if the
  // signature has no token or trust is not checked.
  if (result.trust) result.trust->timestamp = stamp;
}

// 12.8.3.2: a bare RSA signature, which does not say what its digest is.
void VerifyPkcs1(const SignedSpan& span, const VerificationOptions& options, SignatureVerification& result) {
  const SignatureField& field = result.field;
  const auto value = FromDer(field.Contents(), d2i_ASN1_OCTET_STRING, ASN1_OCTET_STRING_free);
  const Certificates certificates = field.certificates();
  if (!value || certificates.empty()) {
    result.document_status = DocumentStatus::kCorruptContents;
    return;
  }
  // kAltered is both the starting assumption and the condition of the loop: the algorithms are
  // tried until one fits, and none is tried when the check is disabled. If none fits, kAltered
  // stays.
  result.digest_status = options.checks_digest ? DigestStatus::kAltered : DigestStatus::kDisabled;
  for (int code = 0;
       code <= static_cast<int>(DigestAlgorithm::kLast) && result.digest_status == DigestStatus::kAltered;
       ++code) {
    const auto algorithm = static_cast<DigestAlgorithm>(code);
    if (!IsSignatureOver(field.Digests(span)(algorithm), algorithm, ViewOf(value.get()),
                         certificates.front()))
      continue;
    result.digest_algorithm = algorithm;
    result.digest_status = StatusOfStrength(algorithm, options);
  }
  TrustQuestion question{certificates.front(), PurposeOf(field), ReadSecurityStore(field.document())};
  question.known.Add({certificates});
  question.time = TimeOfLaterTimestamp(field, span, question.known, options);
  VerifyTrust(question, options, result);
}

void VerifyDocumentTimestamp(const SignedSpan& span, const VerificationOptions& options,
                             SignatureVerification& result) {
  const SignatureField& field = result.field;
  const TimestampVerification stamp =
      VerifyTimestamp(field.Contents(), field.Digests(span), ReadSecurityStore(field.document()), options);
  // Assigns only the shared base, so the field, the document status and the changes stay as they
  // are. It must precede the lines below, which replace the digest fields.
  static_cast<SignerVerification&>(result) = stamp;
  // The imprint is what ties the token to the document. A verified token over altered bytes thus
  // turns kVerified into kAltered, while a failure of the token itself is kept.
  if (stamp.digest_status == DigestStatus::kVerified) result.digest_status = stamp.imprint_status;
  result.digest_algorithm = stamp.imprint_algorithm;
}

bool IsBlank(ByteView bytes) {
  // The length of 6 keeps the null character in the set; without it the view would end in front of
  // it. Empty input counts as blank.
  return bytes.find_first_not_of(ByteView(" \t\r\n\f\0", 6)) == bytes.npos;
}

// Readers disagree about bytes that are no proper update, so each might show something else.
bool EndsInProperUpdate(Document& earlier, Document& later, const SignedSpan& span) {
  const StoredFile& file = later.Attached<Storage>().file;
  // The inner minimum makes the offset 0 for a file shorter than the tail, where the subtraction
  // would otherwise wrap around.
  const Bytes tail =
      file.bytes->Read(file.bytes->size() - std::min(kTailBytes, file.bytes->size()), kTailBytes);
  const size_t marker = tail.rfind("%%EOF");
  if (marker == tail.npos || !IsBlank(ByteView(tail).substr(marker + 5))) return false;
  // If the later file had to be repaired, the update passes only if the signed revision needed
  // repair too. Otherwise the cross-reference offset must lie behind the signed bytes, as it does
  // when the update brings its own section.
  return later.WasRepaired() ? earlier.WasRepaired() : file.xref_offset >= span.end;
}

void VerifyModifications(const SignedSpan& span, SignatureVerification& result) {
  Document& document = result.field.document();
  const Storage& storage = document.Attached<Storage>();
  const StoredFile& file = storage.file;
  const bool ends_file =
      file.bytes->size() - span.end <= kTailBytes && IsBlank(file.bytes->Read(span.end, kTailBytes));
  // Unsaved changes are not in the file's bytes, so a span that reaches the end does not suffice
  // alone.
  if (ends_file && storage.unsaved.empty()) {
    result.permissions_status = PermissionsStatus::kUnmodified;
    return;
  }
  // An Error thrown from here on becomes kCorruptFile in Verify.
  const DocumentPtr earlier = OpenWithKey(file.bytes->Prefix(span.end), file.encryption.get());
  // The objects must have the numbers that they have in the file.
  const DocumentPtr later = !storage.unsaved.empty()       ? CopyDocument(document)
                            : file.bytes == storage.opened ? document.Share()
                                                           : OpenWithKey(file.bytes, file.encryption.get());
  // The signed revision must itself hold this field with the same ByteRange. A field added later
  // that claims the range of an earlier revision is not found there, and no changes are then
  // looked for.
  const std::optional<Field> signed_field = Field::Find(*earlier, result.field.field().FullName());
  if (!signed_field || signed_field->GetValue()["ByteRange"].AsNumbers() !=
                           result.field.dictionary()["ByteRange"].AsNumbers()) {
    result.document_status = DocumentStatus::kBadByteRanges;
    return;
  }
  result.changes = FindDisallowedChanges(*earlier, *later);
  // An improper ending belongs to no single object, hence the number 0.
  if (!ends_file && !EndsInProperUpdate(*earlier, *later, span))
    result.changes.push_back({0, ChangeType::kOther});
  result.permissions_status =
      result.changes.empty() ? PermissionsStatus::kAllowedChanges : PermissionsStatus::kDisallowedChanges;
}

DocumentVerdict VerdictOn(const SignatureVerification& result) {
  using enum DocumentVerdict;
  if (result.IsVerified()) return kVerified;
  const DigestStatus digest = result.digest_status;
  // Failures are tested before trust, so an altered document with an untrusted signer is kFailed,
  // not kUntrusted.
  if (result.document_status != DocumentStatus::kNoError ||
      result.permissions_status == PermissionsStatus::kDisallowedChanges ||
      digest == DigestStatus::kAltered || digest == DigestStatus::kForged || digest == DigestStatus::kWeak)
    return kFailed;
  return result.trust && !result.trust->IsVerified() ? kUntrusted : kIncomplete;
}

}  // namespace

bool SignatureVerification::IsVerified() const {
  return document_status == DocumentStatus::kNoError && digest_status == DigestStatus::kVerified &&
         trust_status == TrustStatus::kVerified &&
         (permissions_status == PermissionsStatus::kUnmodified ||
          permissions_status == PermissionsStatus::kAllowedChanges);
}

SignatureVerification Verify(const SignatureField& field, const VerificationOptions& options) {
  SignatureVerification result(field);
  const std::optional<SignedSpan> span = field.Span();
  if (!field.IsSigned() || !span) {
    result.document_status = field.IsSigned() ? DocumentStatus::kBadByteRanges : DocumentStatus::kUnsigned;
    return result;
  }
  // The default takes every sub-filter without a case as CMS, so a new format of another kind
  // needs its own case. An unsupported one still has its modifications checked below.
  switch (field.sub_filter()) {
    case SubFilter::kRfc3161: VerifyDocumentTimestamp(*span, options, result); break;
    case SubFilter::kX509RsaSha1: VerifyPkcs1(*span, options, result); break;
    case SubFilter::kUnknown:
    case SubFilter::kAbsent:
      result.digest_status = DigestStatus::kUnsupported;
      result.unsupported.push_back(
          Concat("The sub-filter \"", field.dictionary()["SubFilter"].AsText(), '"'));
      break;
    default: VerifyCms(*span, options, result);
  }
  if (!options.checks_modifications) {
    result.permissions_status = PermissionsStatus::kDisabled;
    return result;
  }
  try {
    VerifyModifications(*span, result);
  } catch (const Error&) {
    // The digest and trust statuses found before are kept, and permissions_status stays
    // kNotChecked.
    result.document_status = DocumentStatus::kCorruptFile;
  }
  return result;
}

DocumentVerdict VerifyAll(Document& document, const VerificationOptions& options) {
  // The maximum relies on the enumerators standing in order of gravity: kVerified and kUntrusted
  // together give kUntrusted. Without signed fields the verdict stays kUnsigned.
  DocumentVerdict verdict = DocumentVerdict::kUnsigned;
  for (const SignatureField& field : SignatureField::All(document)) {
    if (field.IsSigned()) verdict = std::max(verdict, VerdictOn(Verify(field, options)));
  }
  return verdict;
}

}  // namespace corvex
