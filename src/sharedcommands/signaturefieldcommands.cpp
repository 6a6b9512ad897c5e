#include "corvex/signaturefield.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

PAGEWRIGHT_RECORD(VLM_ByteRange, m_offset, m_size);

void RegisterSignatureFieldCommands(CommandTable& table) {
  table.Add<VLM_DigitalSignatureFieldCreateFromField>("digitalSignatureFieldCreateFromField", "in_field");
  table.Add<VLM_DigitalSignatureFieldGetSDFObj>("DigitalSignatureField.getSDFObj", "self");
  table.Add<VLM_DigitalSignatureFieldHasCryptographicSignature>(
      "DigitalSignatureField.hasCryptographicSignature", "self");
  table.Add<VLM_DigitalSignatureFieldHasVisibleAppearance>("DigitalSignatureField.hasVisibleAppearance",
                                                           "self");
  table.Add<VLM_DigitalSignatureFieldIsCertification>("DigitalSignatureField.isCertification", "self");
  table.Add<VLM_DigitalSignatureFieldIsLockedByDigitalSignature>(
      "DigitalSignatureField.isLockedByDigitalSignature", "self");
  table.Add<VLM_DigitalSignatureFieldGetSubFilter>("DigitalSignatureField.getSubFilter", "self");
  table.Add<VLM_DigitalSignatureFieldGetSignatureName>("DigitalSignatureField.getSignatureName", "self");
  table.Add<VLM_DigitalSignatureFieldGetLocation>("DigitalSignatureField.getLocation", "self");
  table.Add<VLM_DigitalSignatureFieldGetReason>("DigitalSignatureField.getReason", "self");
  table.Add<VLM_DigitalSignatureFieldGetContactInfo>("DigitalSignatureField.getContactInfo", "self");
  table.Add<VLM_DigitalSignatureFieldGetSigningTime>("DigitalSignatureField.getSigningTime", "self");
  table.Add<VLM_DigitalSignatureFieldGetDocumentPermissions>("DigitalSignatureField.getDocumentPermissions",
                                                             "self");
  table.Add<VLM_DigitalSignatureFieldGetLockedFields>("DigitalSignatureField.getLockedFields", "self");
  table.Add<VLM_DigitalSignatureFieldGetByteRanges>("DigitalSignatureField.getByteRanges", "self");
  table.Add<VLM_DigitalSignatureFieldGetCertCount>("DigitalSignatureField.getCertCount", "self");
  table.Add<VLM_DigitalSignatureFieldGetCert>("DigitalSignatureField.getCert", "self", "in_index");
  table.Add<VLM_DigitalSignatureFieldGetSignerCertFromCMS>("DigitalSignatureField.getSignerCertFromCMS",
                                                           "self");
  table.Add<VLM_DigitalSignatureFieldVerify>("DigitalSignatureField.verify", "self", "in_opts");
  table.Add<VLM_DigitalSignatureFieldEnableLTVOfflineVerification>(
      "DigitalSignatureField.enableLTVOfflineVerification", "self", "in_verification_result");

  table.Add<VLM_DigitalSignatureFieldSetContactInfo>("DigitalSignatureField.setContactInfo", "self",
                                                     "in_contact_info");
  table.Add<VLM_DigitalSignatureFieldSetLocation>("DigitalSignatureField.setLocation", "self", "in_location");
  table.Add<VLM_DigitalSignatureFieldSetReason>("DigitalSignatureField.setReason", "self", "in_reason");
  table.Add<VLM_DigitalSignatureFieldSetDocumentPermissions>("DigitalSignatureField.setDocumentPermissions",
                                                             "self", "in_perms");
  table.Add<VLM_DigitalSignatureFieldSetFieldPermissions>("DigitalSignatureField.setFieldPermissions", "self",
                                                          "in_action", "in_field_names_list");
  table.Add<VLM_DigitalSignatureFieldUseSubFilter>("DigitalSignatureField.useSubFilter", "self",
                                                   "in_subfilter_type", "in_make_mandatory");
  table.Add<VLM_DigitalSignatureFieldSetPreferredDigestAlgorithm>(
      "DigitalSignatureField.setPreferredDigestAlgorithm", "self", "in_digest_algorithm_type",
      "in_make_mandatory");
  table.Add<VLM_DigitalSignatureFieldSetSigDictTimeOfSigning>("DigitalSignatureField.setSigDictTimeOfSigning",
                                                              "self", "in_date");
  table.Add<VLM_DigitalSignatureFieldClearSignature>("DigitalSignatureField.clearSignature", "self");

  table.Add<VLM_ByteRangeGetStartOffset>("ByteRange.getStartOffset", "self");
  table.Add<VLM_ByteRangeGetEndOffset>("ByteRange.getEndOffset", "self");
  table.Add<VLM_ByteRangeGetSize>("ByteRange.getSize", "self");

  table.Add<VLM_PDFDocCreateDigitalSignatureField>("PDFDoc.createDigitalSignatureField", "doc",
                                                   "in_sig_field_name");
  table.Add<VLM_PDFDocGetDigitalSignatureFieldIteratorBegin>("PDFDoc.getDigitalSignatureFieldIteratorBegin",
                                                             "doc");
  table.Add<VLM_PDFDocHasSignatures>("PDFDoc.hasSignatures", "doc");
  table.Add<VLM_PDFDocGetDigitalSignaturePermissions>("PDFDoc.getDigitalSignaturePermissions", "doc");
  table.Add<VLM_PDFDocVerifySignedDigitalSignatures>("PDFDoc.verifySignedDigitalSignatures", "doc", "opts");
  table.Add<VLM_SignatureWidgetCreateWithDigitalSignatureField>(
      "signatureWidgetCreateWithDigitalSignatureField", "doc", "pos", "field");
  table.Add<VLM_SignatureWidgetGetDigitalSignatureField>("SignatureWidget.getDigitalSignatureField", "self");
}

}  // namespace velmora
