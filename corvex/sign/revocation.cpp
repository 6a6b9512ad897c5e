/*
 * Decides whether a certificate is revoked by feeding lists and OCSP responses into one Inquiry,
 * which keeps the gravest verdict so far. Evidence already at hand is read first, and a revocation
 * found there ends the matter without any request. Otherwise OCSP responders are asked if the
 * options allow it, and lists are fetched if that settled nothing. Each piece of evidence must be
 * signed on the issuer's behalf before its content counts, and a good answer must also be fresh.
 */
#include "sign/revocation.h"

#include <openssl/ocsp.h>

#include <algorithm>
#include <ctime>

#include "base/http.h"

namespace corvex {
namespace {

using State = Revocation::State;

constexpr int64_t kClockSkew = 5 * 60;
// How long evidence counts that does not say when the next is due.
constexpr int64_t kDefaultLifetime = 24 * 60 * 60;
// With the time limit below, this bounds how long unreachable servers can hold up a check: two
// addresses for OCSP and two for lists, at ten seconds per request.
constexpr size_t kMaxAddresses = 2;
constexpr std::chrono::seconds kTimeLimit{10};

template <class T>
std::shared_ptr<T> ExtensionOf(const Certificate& certificate, int nid, void (*release)(T*)) {
  // Null if the certificate lacks the extension. OpenSSL counts -1 elements in a null stack, so
  // the loops over the result then do not run.
  return Own(static_cast<T*>(X509_get_ext_d2i(certificate.get(), nid, nullptr, nullptr)), release);
}

void AddAddress(const GENERAL_NAME* name, std::vector<std::string>& addresses) {
  if (name->type != GEN_URI) return;
  const std::string address(ViewOf(name->d.uniformResourceIdentifier));
  // Skips other schemes, such as ldap. The test ignores case, but the address is kept as it is
  // spelt.
  if (ToLower(address).starts_with("http")) addresses.push_back(address);
}

void AddAddresses(const DIST_POINT_NAME* point, std::vector<std::string>& addresses) {
  // Type 0 is a full name, which can hold addresses. The other type is a name relative to the
  // issuer's, which holds none.
  if (!point || point->type != 0) return;
  for (int i = 0; i < sk_GENERAL_NAME_num(point->name.fullname); ++i)
    AddAddress(sk_GENERAL_NAME_value(point->name.fullname, i), addresses);
}

std::vector<std::string> CrlAddresses(const Certificate& certificate) {
  const auto points = ExtensionOf(certificate, NID_crl_distribution_points, CRL_DIST_POINTS_free);
  std::vector<std::string> addresses;
  for (int i = 0; i < sk_DIST_POINT_num(points.get()); ++i)
    AddAddresses(sk_DIST_POINT_value(points.get(), i)->distpoint, addresses);
  return addresses;
}

std::vector<std::string> OcspAddresses(const Certificate& certificate) {
  const auto access = ExtensionOf(certificate, NID_info_access, AUTHORITY_INFO_ACCESS_free);
  std::vector<std::string> addresses;
  for (int i = 0; i < sk_ACCESS_DESCRIPTION_num(access.get()); ++i) {
    const ACCESS_DESCRIPTION* description = sk_ACCESS_DESCRIPTION_value(access.get(), i);
    if (OBJ_obj2nid(description->method) == NID_ad_OCSP) AddAddress(description->location, addresses);
  }
  return addresses;
}

// One certificate's case. Of several answers the gravest stands.
class Inquiry {
 public:
  Inquiry(const Certificate& certificate, const Certificate& issuer, int64_t time)
      : m_certificate(certificate), m_issuer(issuer), m_time(time) {}

  const Revocation& verdict() const { return m_verdict; }

  // These answer whether the evidence settles the case.
  bool ReadCrl(const Bytes& der) {
    const auto crl = FromDer(der, d2i_X509_CRL, X509_CRL_free);
    if (!crl || !IsIssuers(crl.get())) return false;
    X509_REVOKED* entry = nullptr;
    // Being listed settles the case before scope and age are looked at, since an old or partial
    // list still proves a revocation. The result 2, for an entry that lifts an earlier hold, is
    // not taken as revoked.
    if (X509_CRL_get0_by_cert(crl.get(), &entry, m_certificate.get()) == 1)
      return Conclude(
          {State::kRevoked, UnixTimeOf(X509_REVOKED_get0_revocationDate(entry)), {.crls = {der}}});
    return Covers(crl.get()) &&
           IsFresh(X509_CRL_get0_lastUpdate(crl.get()), X509_CRL_get0_nextUpdate(crl.get())) &&
           Conclude({State::kGood, 0, {.crls = {der}}});
  }

  bool ReadOcsp(const Bytes& der) {
    const auto response = FromDer(der, d2i_OCSP_RESPONSE, OCSP_RESPONSE_free);
    const auto basic =
        Own(response ? OCSP_response_get1_basic(response.get()) : nullptr, OCSP_BASICRESP_free);
    if (!basic || !IsIssuers(basic.get())) return false;
    // A response names its certificate by hashes of the issuer's name and key, and the responder
    // chooses the hash. The lookup finds nothing under another hash, and then `status` stays
    // unknown.
    for (const EVP_MD* digest : {EVP_sha1(), EVP_sha256()}) {
      int status = V_OCSP_CERTSTATUS_UNKNOWN;
      ASN1_GENERALIZEDTIME *revoked = nullptr, *issued = nullptr, *next = nullptr;
      OCSP_resp_find_status(basic.get(), Own(NewId(digest), OCSP_CERTID_free).get(), &status, nullptr,
                            &revoked, &issued, &next);
      if (status == V_OCSP_CERTSTATUS_REVOKED)
        return Conclude({State::kRevoked, UnixTimeOf(revoked), {.ocsp_responses = {der}}});
      // Unlike a revocation, a good status has to be fresh. A stale one leaves the case open, so
      // that other sources are still tried.
      if (status == V_OCSP_CERTSTATUS_GOOD && IsFresh(issued, next))
        return Conclude({State::kGood, 0, {.ocsp_responses = {der}}});
    }
    return false;
  }

  // Posts the OCSP request if there is one, and otherwise fetches a list.
  bool Ask(std::vector<std::string> addresses, std::string_view prefix,
           const std::optional<Bytes>& ocsp_request) {
    addresses.resize(std::min(addresses.size(), kMaxAddresses));
    // Stops at the first address whose answer settles the case.
    return std::ranges::any_of(addresses, [&](const std::string& address) {
      // Recorded before the attempt, so that a failure leaves kUnknown instead of kUnchecked. It
      // does not displace a good verdict from known evidence, which ranks higher.
      Conclude({State::kUnknown});
      HttpRequest request{.url = Concat(prefix, address), .body = ocsp_request, .time_limit = kTimeLimit};
      if (ocsp_request) request.headers["Content-Type"] = "application/ocsp-request";
      try {
        const Bytes answer = HttpClient().Fetch(request).body;
        // Servers send lists as DER or as PEM. DER passes through WithoutPem unchanged, and of
        // several PEM blocks the first counts.
        return ocsp_request ? ReadOcsp(answer) : ReadCrl(WithoutPem(answer).front());
      } catch (const Error&) {
        // A failed request or an unreadable answer just moves on to the next address.
        return false;
      }
    });
  }

  Bytes OcspRequest() const {
    const auto request = Own(OCSP_REQUEST_new(), OCSP_REQUEST_free);
    // The request takes ownership of the identifier, so that is not wrapped in Own here as it is
    // in ReadOcsp.
    OCSP_request_add0_id(request.get(), NewId(EVP_sha1()));
    return ToDer(request.get(), i2d_OCSP_REQUEST);
  }

 private:
  OCSP_CERTID* NewId(const EVP_MD* digest) const {
    return OCSP_cert_to_id(digest, m_certificate.get(), m_issuer.get());
  }

  bool Conclude(Revocation verdict) {
    // Relies on the order of State: kUnchecked, kUnknown, kGood, kRevoked. Good after revoked is
    // ignored, while good after good replaces the evidence with the later piece.
    if (verdict.state >= m_verdict.state) m_verdict = std::move(verdict);
    return true;
  }

  bool IsFresh(const ASN1_TIME* issued, const ASN1_TIME* next) const {
    // Evidence issued at 1000000 with no next date counts until 1086400.
    const int64_t start = UnixTimeOf(issued), end = next ? UnixTimeOf(next) : start + kDefaultLifetime;
    // The start is held against the present clock, with five minutes of tolerance, but the end
    // against the time in question. Evidence that has expired by now can thus still serve for an
    // earlier time.
    return start <= std::time(nullptr) + kClockSkew && end >= m_time;
  }

  bool IsIssuers(X509_CRL* crl) const {
    // For a certificate without a key usage extension OpenSSL reports all bits set, so such an
    // issuer may sign lists.
    return X509_NAME_cmp(X509_CRL_get_issuer(crl), X509_get_subject_name(m_issuer.get())) == 0 &&
           X509_get_key_usage(m_issuer.get()) & KU_CRL_SIGN &&
           X509_CRL_verify(crl, X509_get0_pubkey(m_issuer.get())) == 1;
  }

  // Signed by the issuer, or by a responder that the issuer had appointed at the time.
  bool IsIssuers(OCSP_BASICRESP* response) const {
    const auto store = Own(X509_STORE_new(), X509_STORE_free);
    X509_STORE_add_cert(store.get(), m_issuer.get());
    // Lets the issuer end the chain even if it is an intermediate authority and not self-signed.
    X509_STORE_set_flags(store.get(), X509_V_FLAG_PARTIAL_CHAIN);
    // The responder's certificate is checked as of the time of the response, because it may have
    // expired since.
    X509_VERIFY_PARAM_set_time(X509_STORE_get0_param(store.get()),
                               UnixTimeOf(OCSP_resp_get0_produced_at(response)));
    const Certificates issuer{m_issuer};
    // The issuer is also passed as a candidate signer, since a response that it signed itself need
    // not contain its certificate.
    return OCSP_basic_verify(response, StackOf(issuer).get(), store.get(), OCSP_NOEXPLICIT) == 1;
  }

  // A list that is only a part of the issuer's says nothing of the certificates outside it (RFC 5280, 5.2.5).
  bool Covers(X509_CRL* crl) const {
    // A delta list holds only the changes since a base list, so absence from it proves nothing.
    if (X509_CRL_get_ext_by_NID(crl, NID_delta_crl, -1) >= 0) return false;
    const auto scope = Own(static_cast<ISSUING_DIST_POINT*>(
                               X509_CRL_get_ext_d2i(crl, NID_issuing_distribution_point, nullptr, nullptr)),
                           ISSUING_DIST_POINT_free);
    if (!scope) return true;
    const bool is_authority = X509_check_ca(m_certificate.get());
    // A list limited to some reasons, to attribute certificates or to the other kind of
    // certificate cannot clear this one.
    if (scope->onlysomereasons || scope->onlyattr > 0 || (is_authority ? scope->onlyuser : scope->onlyCA) > 0)
      return false;
    std::vector<std::string> served;
    AddAddresses(scope->distpoint, served);
    const std::vector<std::string> own = CrlAddresses(m_certificate);
    // A list for one distribution point covers the certificate if they share an address. Only http
    // addresses are compared, by exact text.
    return !scope->distpoint || std::ranges::find_first_of(served, own) != served.end();
  }

  // Held by reference, so both certificates must outlive the inquiry.
  const Certificate &m_certificate, &m_issuer;
  int64_t m_time;
  Revocation m_verdict;
};

}  // namespace

bool CanBeRevoked(const Certificate& certificate) {
  return !CrlAddresses(certificate).empty() || !OcspAddresses(certificate).empty();
}

Revocation CheckRevocation(const Certificate& certificate, const Certificate& issuer, int64_t time,
                           const ValidationData& known, const VerificationOptions& options) {
  Inquiry inquiry(certificate, issuer, time);
  // The answers can be ignored here, because each conclusion is kept in the verdict.
  for (const Bytes& crl : known.crls) inquiry.ReadCrl(crl);
  for (const Bytes& response : known.ocsp_responses) inquiry.ReadOcsp(response);
  // A good word in the file may be older than a revocation.
  if (inquiry.verdict().state == State::kRevoked) return inquiry.verdict();
  const bool is_settled = options.asks_ocsp && inquiry.Ask(OcspAddresses(certificate), options.proxy_prefix,
                                                           inquiry.OcspRequest());
  // Also reached when OCSP is switched off or the certificate names no responder.
  if (!is_settled && options.fetches_crls)
    inquiry.Ask(CrlAddresses(certificate), options.proxy_prefix, std::nullopt);
  return inquiry.verdict();
}

}  // namespace corvex
