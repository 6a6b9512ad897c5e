/*
 * Offers C entry points for signature fields, their byte ranges and widgets, and for questions
 * about all signatures of a document. Serve is given the callee and the flat arguments, and the
 * callee's parameter types tell what each argument becomes. Most reads go to SignatureField.
 * Texts, signing time, permissions and clearing are set through the Signing that Signing::Of finds
 * for the field, while a change of lock or sub-filter is made on the field and then followed by a
 * Refresh there.
 */
#include "base/iterator.h"
#include "corvex/signaturefield.h"
#include "forms/widget.h"
#include "sign/securitystore.h"
#include "sign/serve.h"
#include "sign/signing.h"

using namespace corvex;

// Converts byte ranges between the C struct and the C++ type: From serves the VLM_ByteRange
// getters, To the list that VLM_DigitalSignatureFieldGetByteRanges returns. It has to stand before
// the first function that uses it, because a template cannot be specialized once it was
// instantiated for the same type.
template <>
struct corvex::Marshal<ByteRange> {
  static ByteRange From(const VLM_ByteRange& range) { return {range.m_offset, range.m_size}; }
  // The second field is a size, not an end, so 50 bytes from offset 100 are {100, 50}.
  static void To(VLM_ByteRange& out, const ByteRange& range) { out = {range.offset, range.size}; }
};

namespace {

// `key` is captured by reference, which holds because Serve runs the callable before it returns.
// Only `self` needs conversion. The text getters differ in the key alone, and where a text has a
// setter, both must name the same key.
VLM_Exception ServeGetText(VLM_UString* result, const VLM_DigitalSignatureField* self, const char* key) {
  return Serve(
      result, [&](const SignatureField& field) { return Signing::Of(field).GetText(field, key); }, self);
}

// There is no result here, so the callable comes first. The text is passed through Serve rather
// than captured, because it has to be turned from VLM_UString into a string view.
VLM_Exception ServeSetText(const VLM_DigitalSignatureField* self, const char* key, VLM_UString value) {
  return Serve([&](const SignatureField& field,
                   std::string_view text) { Signing::Of(field).SetText(field, key, text); },
               self, value);
}

// The list is fetched once, so that the index is checked against the same list it then reads.
// Indexes start at 0: with three certificates, 2 is the last. The encoded bytes are returned by
// value and do not depend on the local list.
Bytes CertificateAt(const SignatureField& field, size_t index) {
  const Certificates all = field.certificates();
  return all[CheckedIndex(index, all.size(), "Certificate")].Der();
}

// Contents that do not parse, or that have no signer, give an empty path rather than an error. The
// path is sought among the certificates carried in the CMS data, while CertificateAt goes by the
// field's own list.
Certificates PathOfSigner(const SignatureField& field) {
  const std::optional<Cms> cms = Cms::Parse(field.Contents());
  return cms && cms->signer() ? cms->signer()->PathAmong(cms->certificates()) : Certificates();
}

// Refresh comes after the change so that it works from the new lock; called first, it would see
// the old one.
void SetLock(const SignatureField& field, LockAction action, const std::vector<std::string>& names) {
  field.SetLock(action, names);
  Signing::Of(field).Refresh(field);
}

void UseSubFilter(const SignatureField& field, SubFilter sub_filter, bool is_mandatory) {
  field.UseSubFilter(sub_filter, is_mandatory);
  Signing::Of(field).Refresh(field);
}

size_t EndOf(const ByteRange& range) {
  // Subtracting keeps the test itself from wrapping round, as offset + size could. With an offset
  // of SIZE_MAX - 10, a size of 10 still passes and 11 is refused.
  Require(range.size <= SIZE_MAX - range.offset, "The range's end is out of range");
  return range.offset + range.size;
}

SignatureField CreateField(Document& document, std::string_view name) {
  return SignatureField(FieldForWidget(document, name, FieldType::kSignature));
}

Widget CreateWidget(Document& document, const Rect& rect, const SignatureField& field) {
  // Compares addresses, so the field must come from this very Document object. The test runs
  // before Widget::Create so that no widget is made for a mismatched pair.
  Require(&field.document() == &document, "The field belongs to another document");
  return Widget::Create(field.field(), rect);
}

}  // namespace

// Wraps a form field that already exists; VLM_PDFDocCreateDigitalSignatureField starts from a name
// instead.
VLM_Exception VLM_DigitalSignatureFieldCreateFromField(const VLM_Field* in_field,
                                                       VLM_DigitalSignatureField* result) {
  return Serve(
      result, [](const Field& field) { return SignatureField(field); }, in_field);
}

VLM_Exception VLM_DigitalSignatureFieldGetSDFObj(const VLM_DigitalSignatureField* self, VLM_Obj* result) {
  return Serve(
      result, [](const SignatureField& field) { return field.obj(); }, self);
}

VLM_Exception VLM_DigitalSignatureFieldHasCryptographicSignature(const VLM_DigitalSignatureField* self,
                                                                 VLM_Bool* result) {
  return Serve(result, &SignatureField::IsSigned, self);
}

VLM_Exception VLM_DigitalSignatureFieldHasVisibleAppearance(const VLM_DigitalSignatureField* self,
                                                            VLM_Bool* result) {
  return Serve(result, &SignatureField::IsVisible, self);
}

VLM_Exception VLM_DigitalSignatureFieldIsCertification(const VLM_DigitalSignatureField* self,
                                                       VLM_Bool* result) {
  return Serve(result, &SignatureField::IsCertification, self);
}

// The question goes to the form field beneath, not to the signature field itself.
VLM_Exception VLM_DigitalSignatureFieldIsLockedByDigitalSignature(const VLM_DigitalSignatureField* self,
                                                                  VLM_Bool* result) {
  return Serve(
      result, [](const SignatureField& field) { return field.field().IsLockedBySignature(); }, self);
}

VLM_Exception VLM_DigitalSignatureFieldGetSubFilter(const VLM_DigitalSignatureField* self, int32_t* result) {
  return Serve(result, &SignatureField::sub_filter, self);
}

VLM_Exception VLM_DigitalSignatureFieldGetSignatureName(const VLM_DigitalSignatureField* self,
                                                        VLM_UString* result) {
  return ServeGetText(result, self, "Name");
}

VLM_Exception VLM_DigitalSignatureFieldGetLocation(const VLM_DigitalSignatureField* self,
                                                   VLM_UString* result) {
  return ServeGetText(result, self, "Location");
}

VLM_Exception VLM_DigitalSignatureFieldGetReason(const VLM_DigitalSignatureField* self, VLM_UString* result) {
  return ServeGetText(result, self, "Reason");
}

VLM_Exception VLM_DigitalSignatureFieldGetContactInfo(const VLM_DigitalSignatureField* self,
                                                      VLM_UString* result) {
  return ServeGetText(result, self, "ContactInfo");
}

VLM_Exception VLM_DigitalSignatureFieldGetSigningTime(const VLM_DigitalSignatureField* self,
                                                      VLM_Date* result) {
  return Serve(result, &SignatureField::SigningTime, self);
}

// Read through Signing, as the setter writes it, and for this field;
// VLM_PDFDocGetDigitalSignaturePermissions asks about the document.
VLM_Exception VLM_DigitalSignatureFieldGetDocumentPermissions(const VLM_DigitalSignatureField* self,
                                                              int32_t* result) {
  return Serve(
      result, [](const SignatureField& field) { return Signing::Of(field).GetPermissions(field); }, self);
}

VLM_Exception VLM_DigitalSignatureFieldGetLockedFields(const VLM_DigitalSignatureField* self,
                                                       VLM_TextList* result) {
  return Serve(result, &SignatureField::LockedFields, self);
}

VLM_Exception VLM_DigitalSignatureFieldGetByteRanges(const VLM_DigitalSignatureField* self,
                                                     VLM_ByteRangeList* result) {
  return Serve(result, &SignatureField::ByteRanges, self);
}

// The count bounds the index of VLM_DigitalSignatureFieldGetCert, as both use the field's
// certificates().
VLM_Exception VLM_DigitalSignatureFieldGetCertCount(const VLM_DigitalSignatureField* self, uint32_t* result) {
  return Serve(
      result, [](const SignatureField& field) { return field.certificates().size(); }, self);
}

VLM_Exception VLM_DigitalSignatureFieldGetCert(const VLM_DigitalSignatureField* self, size_t in_index,
                                               VLM_Bytes* result) {
  return Serve(result, CertificateAt, self, in_index);
}

VLM_Exception VLM_DigitalSignatureFieldGetSignerCertFromCMS(const VLM_DigitalSignatureField* self,
                                                            VLM_X509Certificate* result) {
  return Serve(result, &SignatureField::Signer, self);
}

VLM_Exception VLM_DigitalSignatureFieldGetCertPathFromCMS(const VLM_DigitalSignatureField* self,
                                                          VLM_X509CertificateList* result) {
  return Serve(result, PathOfSigner, self);
}

VLM_Exception VLM_DigitalSignatureFieldVerify(const VLM_DigitalSignatureField* self,
                                              VLM_VerificationOptions in_opts,
                                              VLM_VerificationResult* result) {
  return Serve(result, &Verify, self, in_opts);
}

// Needs the result of a verification, which VLM_DigitalSignatureFieldVerify gives, so that call
// comes first.
VLM_Exception VLM_DigitalSignatureFieldEnableLTVOfflineVerification(
    const VLM_DigitalSignatureField* self, VLM_VerificationResult in_verification_result, VLM_Bool* result) {
  return Serve(result, &EnableOfflineVerification, self, in_verification_result);
}

VLM_Exception VLM_DigitalSignatureFieldSetContactInfo(VLM_DigitalSignatureField* self,
                                                      VLM_UString in_contact_info) {
  return ServeSetText(self, "ContactInfo", in_contact_info);
}

VLM_Exception VLM_DigitalSignatureFieldSetLocation(VLM_DigitalSignatureField* self, VLM_UString in_location) {
  return ServeSetText(self, "Location", in_location);
}

VLM_Exception VLM_DigitalSignatureFieldSetReason(VLM_DigitalSignatureField* self, VLM_UString in_reason) {
  return ServeSetText(self, "Reason", in_reason);
}

VLM_Exception VLM_DigitalSignatureFieldSetDocumentPermissions(VLM_DigitalSignatureField* self,
                                                              int32_t in_perms) {
  // The parameter type DocumentPermissions is what makes Serve convert the plain number.
  return Serve([](const SignatureField& field,
                  DocumentPermissions level) { Signing::Of(field).SetPermissions(field, level); },
               self, in_perms);
}

VLM_Exception VLM_DigitalSignatureFieldSetFieldPermissions(VLM_DigitalSignatureField* self, int32_t in_action,
                                                           VLM_TextList in_field_names_list) {
  return Serve(SetLock, self, in_action, in_field_names_list);
}

VLM_Exception VLM_DigitalSignatureFieldUseSubFilter(VLM_DigitalSignatureField* self,
                                                    int32_t in_subfilter_type, VLM_Bool in_make_mandatory) {
  return Serve(UseSubFilter, self, in_subfilter_type, in_make_mandatory);
}

VLM_Exception VLM_DigitalSignatureFieldSetPreferredDigestAlgorithm(VLM_DigitalSignatureField* self,
                                                                   int32_t in_digest_algorithm_type,
                                                                   VLM_Bool in_make_mandatory) {
  return Serve(&SignatureField::PreferDigest, self, in_digest_algorithm_type, in_make_mandatory);
}

VLM_Exception VLM_DigitalSignatureFieldSetSigDictTimeOfSigning(VLM_DigitalSignatureField* self,
                                                               const VLM_Date* in_date) {
  return Serve([](const SignatureField& field, const Date& date) { Signing::Of(field).SetTime(field, date); },
               self, in_date);
}

VLM_Exception VLM_DigitalSignatureFieldClearSignature(VLM_DigitalSignatureField* self) {
  return Serve([](const SignatureField& field) { Signing::Of(field).Clear(field); }, self);
}

VLM_Exception VLM_ByteRangeGetStartOffset(const VLM_ByteRange* self, size_t* result) {
  return Serve(result, Read<ByteRange, &ByteRange::offset>, self);
}

// The end is one past the last byte: offset 100 and size 50 give 150. A sum too large for size_t
// is an error instead of a small number.
VLM_Exception VLM_ByteRangeGetEndOffset(const VLM_ByteRange* self, size_t* result) {
  return Serve(result, EndOf, self);
}

VLM_Exception VLM_ByteRangeGetSize(const VLM_ByteRange* self, size_t* result) {
  return Serve(result, Read<ByteRange, &ByteRange::size>, self);
}

VLM_Exception VLM_PDFDocCreateDigitalSignatureField(VLM_PDFDoc doc, VLM_UString in_sig_field_name,
                                                    VLM_DigitalSignatureField* result) {
  return Serve(result, CreateField, doc, in_sig_field_name);
}

// Iterate is told the C struct to hand out, since the fields themselves are of type
// SignatureField.
VLM_Exception VLM_PDFDocGetDigitalSignatureFieldIteratorBegin(VLM_PDFDoc doc, VLM_Iterator* result) {
  return Serve(
      result,
      [](Document& document) { return Iterate<VLM_DigitalSignatureField>(SignatureField::All(document)); },
      doc);
}

VLM_Exception VLM_PDFDocHasSignatures(VLM_PDFDoc doc, VLM_Bool* result) {
  return Serve(result, &HasSignatures, doc);
}

VLM_Exception VLM_PDFDocGetDigitalSignaturePermissions(VLM_PDFDoc doc, int32_t* result) {
  return Serve(result, &PermissionsOf, doc);
}

// One number answers for the whole document, where VLM_DigitalSignatureFieldVerify gives a result
// object for one field.
VLM_Exception VLM_PDFDocVerifySignedDigitalSignatures(VLM_PDFDoc doc, VLM_VerificationOptions opts,
                                                      int32_t* result) {
  return Serve(result, &VerifyAll, doc, opts);
}

VLM_Exception VLM_SignatureWidgetCreateWithDigitalSignatureField(VLM_PDFDoc doc, const VLM_Rect* pos,
                                                                 const VLM_DigitalSignatureField* field,
                                                                 VLM_Annot* result) {
  return Serve(result, CreateWidget, doc, pos, field);
}

// The way back from VLM_SignatureWidgetCreateWithDigitalSignatureField: the widget's form field is
// wrapped as a signature field again.
VLM_Exception VLM_SignatureWidgetGetDigitalSignatureField(VLM_Annot self, VLM_DigitalSignatureField* result) {
  return Serve(
      result, [](const Widget& widget) { return SignatureField(widget.field()); }, self);
}
