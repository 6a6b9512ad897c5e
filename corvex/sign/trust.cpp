/*
 * Decides whether a signer's certificate can be trusted at a given time. VerifyTrust fixes that
 * time and then runs four stages on one shared TrustVerification: building the path, key usage,
 * strength and revocation. A stage runs only while the status is still verified, and the later
 * ones rely on the path that the first has stored. A refusal sets the status together with a text
 * naming the certificate at fault.
 */
#include "sign/trust.h"

#include <ctime>

#include "sign/revocation.h"

namespace corvex {
namespace {

using enum TrustStatus;

void Refuse(TrustVerification& trust, TrustStatus status, const Certificate& certificate,
            std::string_view reason) {
  // Overwrites an earlier refusal, so the last one made is what the caller sees.
  trust.status = status;
  trust.text = Concat(TextOf(status), ": \"", certificate.Name(), "\": ", reason);
}

void BuildPath(const TrustQuestion& question, const VerificationOptions& options, TrustVerification& trust) {
  // The store holds just the client's anchors for this purpose; the system's roots are not loaded.
  const auto store = Own(X509_STORE_new(), X509_STORE_free);
  for (const Certificate& anchor : options.TrustedFor(question.purpose))
    X509_STORE_add_cert(store.get(), anchor.get());
  // These certificates help to complete a path but carry no trust of their own.
  const auto others = StackOf(question.known.certificates);
  const auto context = Own(X509_STORE_CTX_new(), X509_STORE_CTX_free);
  Require(X509_STORE_CTX_init(context.get(), store.get(), question.signer.get(), others.get()),
          "Cannot verify the certificate");
  // Whatever the client trusts ends a path, also if it is no root.
  X509_STORE_CTX_set_flags(context.get(), X509_V_FLAG_PARTIAL_CHAIN);
  // Checks validity periods at the time in question instead of now.
  X509_STORE_CTX_set_time(context.get(), 0, trust.time);
  const bool is_valid = X509_verify_cert(context.get()) == 1;
  // Taken before the outcome is looked at, so a failed result also shows how far the path got.
  trust.path = ListOf(X509_STORE_CTX_get0_chain(context.get()));
  trust.status = kVerified;
  if (is_valid) return;
  const int error = X509_STORE_CTX_get_error(context.get());
  // May be null if the error concerns no particular certificate; the signer is then named.
  X509* culprit = X509_STORE_CTX_get_current_cert(context.get());
  Refuse(
      trust,
      error == X509_V_ERR_CERT_HAS_EXPIRED || error == X509_V_ERR_CERT_NOT_YET_VALID ? kExpired : kUntrusted,
      culprit ? Certificate(culprit) : question.signer, X509_verify_cert_error_string(error));
}

void CheckUsage(const TrustQuestion& question, TrustVerification& trust) {
  X509* signer = question.signer.get();
  // OpenSSL reports every usage bit as set if the extension is absent, so a certificate without it
  // passes.
  if (!(X509_get_key_usage(signer) & (KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION)))
    return Refuse(trust, kUntrusted, question.signer, "its key is not meant for signing");
  // The flag has to be tested as well: without the extension OpenSSL again reports every bit, and
  // an ordinary certificate would pass for a timestamp authority.
  const bool stamps = X509_get_extension_flags(signer) & EXFLAG_XKUSAGE &&
                      X509_get_extended_key_usage(signer) & XKU_TIMESTAMP;
  if (question.purpose == Purpose::kTimestamp && !stamps)
    Refuse(trust, kUntrusted, question.signer, "it is no timestamp authority");
}

void CheckStrength(const VerificationOptions& options, TrustVerification& trust) {
  // Iterates by reference because the anchor is recognised by its address in the path. A path of
  // one certificate has just its key checked.
  for (const Certificate& certificate : trust.path) {
    int signature_bits = 0;
    X509_get_signature_info(certificate.get(), nullptr, nullptr, &signature_bits, nullptr);
    const EVP_PKEY* key = X509_get0_pubkey(certificate.get());
    // Nothing rests on the signature of the trusted certificate.
    const bool is_anchor = &certificate == &trust.path.back();
    if (!key || !options.AcceptsKey(EVP_PKEY_get_security_bits(key)) ||
        (!is_anchor && !options.AcceptsDigest(signature_bits)))
      return Refuse(trust, kUntrusted, certificate, "its key or its signature is too weak");
  }
}

void CheckRevocations(const TrustQuestion& question, const VerificationOptions& options,
                      TrustVerification& trust) {
  using State = Revocation::State;
  trust.text = Concat(TextOf(kVerified), " through \"", trust.path.back().Name(), '"');
  trust.evidence.certificates = trust.path;
  // Pairs each certificate with its issuer, the next in the path. Of three certificates the first
  // two are checked; the anchor has no issuer here and is taken as it is.
  for (size_t i = 0; i + 1 < trust.path.size(); ++i) {
    const Certificate& certificate = trust.path[i];
    const Revocation found =
        CheckRevocation(certificate, trust.path[i + 1], trust.time, question.known, options);
    // Collected before the state is judged, so evidence of a refusal is kept too.
    trust.evidence.Add(found.evidence);
    // Whoever stole an authority's key can date a timestamp back to before its revocation.
    const bool came_later =
        question.time && question.purpose != Purpose::kTimestamp && found.time > trust.time;
    // With a signature timestamped at 1000, a revocation at 1500 is let pass and one at 900
    // refuses. Without a timestamp, or for a timestamp authority, both refuse.
    if (found.state == State::kRevoked && !came_later)
      return Refuse(trust, kRevoked, certificate, "its issuer says so");
    // Does not return: a certificate further up may be revoked, and that must replace this weaker
    // finding.
    if (found.state == State::kUnknown)
      Refuse(trust, kRevocationUnknown, certificate, "its issuer gave no valid answer");
    if (found.state != State::kUnchecked) continue;
    trust.text += Concat("; the revocation of \"", certificate.Name(), "\" was not checked");
    if (CanBeRevoked(certificate)) trust.has_all_evidence = false;
  }
}

}  // namespace

void VerifyTrust(const TrustQuestion& question, const VerificationOptions& options,
                 SignerVerification& result) {
  if (!options.checks_trust) {
    result.trust_status = kDisabled;
    return;
  }
  TrustVerification& trust = result.trust.emplace();
  // Without a given time the certificate is judged as of now, and time_source records which of the
  // two was used.
  trust.time = question.time.value_or(std::time(nullptr));
  trust.time_source = question.time ? TimeSource::kTimestamp : TimeSource::kCurrent;
  BuildPath(question, options, trust);
  if (trust.IsVerified()) CheckUsage(question, trust);
  if (trust.IsVerified()) CheckStrength(options, trust);
  // Has to come last, since it needs a complete path and writes the text of success.
  if (trust.IsVerified()) CheckRevocations(question, options, trust);
  result.trust_status = trust.status;
}

}  // namespace corvex
