/*
 * Obtains RFC 3161 timestamps over HTTP and verifies them. Stamp sends a digest to the authority,
 * takes the token out of the answer and puts it through VerifyTimestamp before reporting success,
 * so a token that the options reject is not handed on. Verification covers two digests, the
 * token's own over its content and the imprint over the stamped data, and then the trust in the
 * token's signer. StampSignature applies the same path to a signature's value and embeds the token
 * in that signature.
 */
#include "sign/timestamp.h"

#include <openssl/ts.h>

#include "base/http.h"
#include "sign/der.h"
#include "sign/trust.h"

namespace corvex {
namespace {

using namespace der;

// These two limits bound how long a remote server can hold up a save and how much memory its
// answer can take.
constexpr std::chrono::seconds kTimeLimit{20};
constexpr size_t kMaxResponseBytes = 1 << 20;

// Null stands alike for no token, a CMS that is no timestamp and content that does not decode, so
// callers need one check.
std::shared_ptr<TS_TST_INFO> InfoOf(const std::optional<Cms>& token) {
  return token && token->IsTimestamp() ? FromDer(*token->content(), d2i_TS_TST_INFO, TS_TST_INFO_free)
                                       : nullptr;
}

// Section 2.4.1. It asks for the authority's certificate.
Bytes RequestFor(ByteView digest, DigestAlgorithm algorithm, ByteView nonce) {
  // A DER boolean written out: tag 1, length 1, value FF.
  constexpr ByteView kTrue = "\x01\x01\xFF";
  const Bytes imprint = Sequence(Sequence(Identifier(Oid::FromDigest(algorithm).nid()), Element(kNull, {})),
                                 Element(kOctets, digest));
  // The order of the fields is fixed by the standard. An empty nonce adds no bytes, which leaves
  // the optional field out.
  return Sequence(SmallInteger(1), imprint, nonce.empty() ? Bytes() : Element(kInteger, nonce), kTrue);
}

// Returns the bare token without the response's status around it. Failures are raised as errors,
// which Stamp turns into results.
Bytes Exchange(const TimestampAuthority& authority, ByteView digest, DigestAlgorithm algorithm) {
  // The first byte keeps the integer positive and in its shortest form.
  const Bytes nonce = authority.uses_nonce ? '\x01' + RandomBytes(8) : Bytes();
  const HttpResponse answer =
      HttpClient().Fetch({.url = authority.url,
                          .headers = {{"Content-Type", "application/timestamp-query"}},
                          .user = authority.user,
                          .password = authority.password,
                          .body = RequestFor(digest, algorithm, nonce),
                          .time_limit = kTimeLimit,
                          .max_bytes = kMaxResponseBytes});
  Require(answer.IsSuccess(), "The timestamp authority answered with the HTTP status ", answer.status);
  const auto response = FromDer(answer.body, d2i_TS_RESP, TS_RESP_free);
  Require(response, "The timestamp authority's answer is no timestamp response");
  // Null if the response carries no token, as in a refusal. The info belongs to the response and
  // must not be freed here.
  const TS_TST_INFO* info = TS_RESP_get_tst_info(response.get());
  Require(info, "The timestamp authority refused the request");
  // The nonce is nine bytes, 01 and eight random ones, and has to come back unchanged; this rules
  // out a replayed answer to an earlier request.
  Require(nonce.empty() || ViewOf(TS_TST_INFO_get_nonce(info)) == nonce,
          "The timestamp answers another request");
  return ToDer(TS_RESP_get_token(response.get()), i2d_PKCS7);
}

// The order of the cases matters: an unknown algorithm has to be caught before digests is asked to
// compute it, and strength is judged once the imprint matches.
void VerifyImprint(TS_TST_INFO* info, const DigestSource& digests, const VerificationOptions& options,
                   TimestampVerification& result) {
  TS_MSG_IMPRINT* imprint = TS_TST_INFO_get_msg_imprint(info);
  const Oid algorithm(TS_MSG_IMPRINT_get_algo(imprint)->algorithm);
  result.imprint_algorithm = algorithm.AsDigest();
  if (!options.checks_digest) {
    result.imprint_status = DigestStatus::kDisabled;
  } else if (result.imprint_algorithm == DigestAlgorithm::kUnknown) {
    result.imprint_status = DigestStatus::kUnsupported;
    result.unsupported.push_back("The digest algorithm " + algorithm.ToText());
  } else if (ViewOf(TS_MSG_IMPRINT_get_msg(imprint)) != digests(result.imprint_algorithm)) {
    result.imprint_status = DigestStatus::kAltered;
  } else {
    result.imprint_status = StatusOfStrength(result.imprint_algorithm, options);
  }
}

}  // namespace

TimestampResult TimestampAuthority::Stamp(const DigestSource& digests, DigestAlgorithm algorithm,
                                          const VerificationOptions& options) const {
  try {
    Bytes token = Exchange(*this, digests(algorithm), algorithm);
    // No validation data is known beforehand, so the path to a trusted certificate has to come
    // from the token and the options.
    const TimestampVerification verification = VerifyTimestamp(token, digests, {}, options);
    const std::string failure = verification.Failure();
    // The token is left out, but the verification is returned so that the caller can see what
    // failed.
    if (!failure.empty()) return {false, "The timestamp does not verify. " + failure, verification};
    return {true, "The timestamp was granted", verification, std::move(token)};
  } catch (const Error& error) {
    return {false, error.what()};
  }
}

TimestampResult TimestampAuthority::Test(const VerificationOptions& options) const {
  // Stamps 16 random bytes, which exercises the request, the answer and the trust check without a
  // document.
  return Stamp(DigestsOf(RandomBytes(16)), DigestAlgorithm::kSha256, options);
}

TimestampResult TimestampAuthority::StampSignature(const Cms& signature,
                                                   const VerificationOptions& options) const {
  TimestampResult result =
      Stamp(DigestsOf(Bytes(signature.signature_value())), DigestAlgorithm::kSha256, options);
  // Replaces the bare token with the whole signature that now contains it.
  if (result.is_success) result.data = signature.WithTimestamp(result.data);
  return result;
}

TimestampVerification VerifyTimestamp(ByteView token, const DigestSource& digests, ValidationData known,
                                      const VerificationOptions& options) {
  TimestampVerification result;
  const std::optional<Cms> cms = Cms::Parse(token, options.TrustedFor(Purpose::kTimestamp));
  const auto info = InfoOf(cms);
  if (!info) {
    result.digest_status = DigestStatus::kUnsupported;
    result.unsupported.push_back("A timestamp that is no RFC 3161 token");
    // The time and the trust are left at their defaults, as there is nothing to read them from.
    return result;
  }
  result.time = UnixTimeOf(TS_TST_INFO_get_time(info.get()));
  // The token's content is hashed here as the signed data of its CMS; the stamped data is compared
  // separately through the imprint.
  cms->VerifyDigest(DigestsOf(Bytes(*cms->content())), options, result);
  VerifyImprint(info.get(), digests, options, result);
  // Without a signer's certificate no path can be built, so the trust is left undecided.
  if (!cms->signer()) return result;
  // The parameter is a copy, so the token's certificates do not get into the caller's data.
  known.Add(cms->validation_data());
  // The strict level does not take an expired authority's word for when it was still valid.
  const auto time = options.level == SecurityLevel::kStrict ? std::nullopt : std::optional(result.time);
  // Without a time the authority is judged as of now. A token made before its authority's
  // certificate expired can thus pass at other levels and fail at the strict one.
  VerifyTrust({*cms->signer(), Purpose::kTimestamp, std::move(known), time}, options, result);
  return result;
}

// Reads the time without verifying anything, so it is a claim and not proof.
int64_t TimeOfTimestamp(ByteView token) {
  const auto info = InfoOf(Cms::Parse(token));
  return info ? UnixTimeOf(TS_TST_INFO_get_time(info.get())) : 0;
}

}  // namespace corvex
