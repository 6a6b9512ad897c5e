#pragma once

#include "sign/signaturefield.h"

namespace corvex {

struct SignatureVerification : SignerVerification {
  explicit SignatureVerification(SignatureField verified) : field(std::move(verified)) {}

  void Hold() const { field.Hold(); }
  // Only if every check was made and passed.
  bool IsVerified() const;

  SignatureField field;
  DocumentStatus document_status = DocumentStatus::kNoError;
  PermissionsStatus permissions_status = PermissionsStatus::kNotChecked;
  std::vector<DisallowedChange> changes;
};

// In the order of their gravity. kIncomplete: nothing failed, but a check was disabled or is not supported.
enum class DocumentVerdict { kUnsigned, kVerified, kIncomplete, kUntrusted, kFailed };

// Against the file as it was opened or last saved. Unsaved changes count as a later revision.
SignatureVerification Verify(const SignatureField& field, const VerificationOptions& options);
DocumentVerdict VerifyAll(Document& document, const VerificationOptions& options);

}  // namespace corvex
