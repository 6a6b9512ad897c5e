/*
 * Moves certificates, lists and OCSP responses between documents and ValidationData. Reading
 * gathers the streams of the document's store. Writing first checks that a field's verification
 * succeeded with all its evidence, then adds each item to the store's shared lists and to an entry
 * for that one signature. A separate walk over the objects of an FDF file collects the
 * certificates for a trust list.
 */
#include "sign/securitystore.h"

#include "sdf/objprinter.h"

namespace corvex {
namespace {

std::vector<Bytes> ReadStreams(const Obj& array) {
  std::vector<Bytes> all;
  std::set<int> seen;
  for (const Obj& stream : array.Items()) {
    // A stream that is referred to twice is read once, by its object number.
    if (seen.insert(stream.number()).second) all.push_back(stream.StreamData());
  }
  return all;
}

// Lists each item in the store, once, and in one signature's entry.
void Store(const Obj& store, const char* store_key, const Obj& entry, const char* entry_key,
           const std::vector<Bytes>& items) {
  for (const Bytes& item : items) {
    const Obj list = store.EnsureArray(store_key);
    const std::vector<Obj> streams = list.Items();
    // Compares contents rather than object numbers, so that signatures with the same issuer share
    // one stream. The list is read anew for each item and thus includes those just added.
    const auto found = std::ranges::find(streams, item, &Obj::StreamData);
    entry.EnsureArray(entry_key).PushBack(
        found != streams.end() ? *found : list.PushBack(store.document().NewStream(item)));
  }
}

void CollectCertificates(const Obj& obj, bool is_certificate, Certificates& found) {
  if (is_certificate && (obj.IsString() || obj.IsStream()))
    std::ranges::copy(Certificate::ReadAll(obj.AsBytes() + obj.StreamData()), std::back_inserter(found));
  // Each indirect container has its own turn, except for the arrays that hold certificates.
  const auto descend = [&](const Obj& part, bool holds) {
    // Direct parts are entered at once. Under a certificate key, references to strings and streams
    // are followed too, but one to an array only from a dictionary. Arrays that refer to each
    // other therefore cannot cause endless recursion.
    if (!part.IsIndirect() || (holds && !part.IsDict() && (!part.IsArray() || obj.HasKeys())))
      CollectCertificates(part, holds, found);
  };
  for (const Obj& item : obj.Items()) descend(item, is_certificate);
  // Entries of a dictionary below a certificate key, or of a certificate's stream, are not
  // searched.
  if (is_certificate) return;
  for (const auto& [key, value] : obj.Entries()) descend(value, key == "Cert" || key == "Certs");
}

}  // namespace

ValidationData ReadSecurityStore(Document& document) {
  const Obj store = document.Catalog()["DSS"];
  ValidationData data{.crls = ReadStreams(store["CRLs"]), .ocsp_responses = ReadStreams(store["OCSPs"])};
  for (const Bytes& der : ReadStreams(store["Certs"])) data.Add({Certificate::ReadAll(der)});
  return data;
}

bool EnableOfflineVerification(const SignatureField& field, const SignatureVerification& verification) {
  Require(verification.field == field, "The verification result is another field's");
  const std::optional<TrustVerification>& trust = verification.trust;
  // These checks come before the first change, so a refusal leaves the document as it was.
  if (verification.digest_status != DigestStatus::kVerified || !trust || !trust->IsVerified() ||
      !trust->has_all_evidence)
    return false;
  ValidationData data = trust->evidence;
  // The timestamp has a chain of its own, whose evidence is needed offline as well.
  if (trust->timestamp && trust->timestamp->IsVerified()) data.Add(trust->timestamp->trust->evidence);
  std::vector<Bytes> certificates;
  for (const Certificate& certificate : data.certificates) certificates.push_back(certificate.Der());

  Document& document = field.document();
  if (!document.Catalog()["DSS"].IsDict())
    document.Catalog().Put("DSS", document.NewIndirect(Dict{{"Type", Name("DSS")}}));
  const Obj store = document.Catalog()["DSS"];
  const Bytes hash = HexString(Digest(DigestAlgorithm::kSha1, field.Contents()));
  // The key is the SHA-1 digest of the contents, padding included, as 40 digits without the angle
  // brackets. Put replaces an earlier entry for the same signature.
  const Obj entry =
      store.EnsureDict("VRI").Put(hash.substr(1, hash.size() - 2), Dict{{"TU", String(Date::Now().ToPdf())}});
  Store(store, "Certs", entry, "Cert", certificates);
  Store(store, "CRLs", entry, "CRL", data.crls);
  Store(store, "OCSPs", entry, "OCSP", data.ocsp_responses);
  return true;
}

Certificates ReadTrustList(Document& fdf) {
  Certificates found;
  // Object 0 heads the list of free objects and holds nothing. Visiting the others by number also
  // reaches those that no reference leads to.
  for (int number = 1; number < fdf.XRefSize(); ++number)
    CollectCertificates(fdf.Object(number), false, found);
  Require(!found.empty(), "The trust list holds no certificate");
  return found;
}

}  // namespace corvex
