#include "corvex/signing.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterSigningCommands(CommandTable& table) {
  table.Add<VLM_DigitalSignatureFieldSignOnNextSave>("DigitalSignatureField.signOnNextSave", "self",
                                                     "in_pkcs12_keyfile_path", "in_password");
  table.Add<VLM_DigitalSignatureFieldSignOnNextSaveFromBuffer>(
      "DigitalSignatureField.signOnNextSaveFromBuffer", "self", "in_pkcs12_buffer", "in_password");
  table.Add<VLM_DigitalSignatureFieldSignOnNextSaveWithCustomHandler>(
      "DigitalSignatureField.signOnNextSaveWithCustomHandler", "self", "in_signature_handler_id");
  table.Add<VLM_DigitalSignatureFieldCreateSigDictForCustomSigning>(
      "DigitalSignatureField.createSigDictForCustomSigning", "self", "in_filter_name", "in_subfilter_type",
      "in_contents_size_to_reserve");
  table.Add<VLM_DigitalSignatureFieldCertifyOnNextSave>("DigitalSignatureField.certifyOnNextSave", "self",
                                                        "in_pkcs12_keyfile_path", "in_password");
  table.Add<VLM_DigitalSignatureFieldCertifyOnNextSaveFromBuffer>(
      "DigitalSignatureField.certifyOnNextSaveFromBuffer", "self", "in_pkcs12_buffer", "in_password");
  table.Add<VLM_DigitalSignatureFieldCertifyOnNextSaveWithCustomHandler>(
      "DigitalSignatureField.certifyOnNextSaveWithCustomHandler", "self", "in_signature_handler_id");
  table.Add<VLM_DigitalSignatureFieldCreateSigDictForCustomCertification>(
      "DigitalSignatureField.createSigDictForCustomCertification", "self", "in_filter_name",
      "in_subfilter_type", "in_contents_size_to_reserve");
  table.Add<VLM_FieldUseSignatureHandler>("Field.useSignatureHandler", "field", "signature_handler_id");
  table.Add<VLM_DigitalSignatureFieldTimestampOnNextSave>("DigitalSignatureField.timestampOnNextSave", "self",
                                                          "in_timestamping_config",
                                                          "in_timestamp_response_verification_options");
  table.Add<VLM_DigitalSignatureFieldGenerateContentsWithEmbeddedTimestamp>(
      "DigitalSignatureField.generateContentsWithEmbeddedTimestamp", "self", "in_timestamping_config",
      "in_timestamp_response_verification_options");

  table.Add<VLM_DigitalSignatureFieldCalculateDigest>("DigitalSignatureField.calculateDigest", "self",
                                                      "in_digest_algorithm_type");
  table.Add<VLM_DigitalSignatureFieldSignDigestPath>("digitalSignatureFieldSignDigestPath", "in_digest_buf",
                                                     "in_pkcs12_keyfile_path", "in_keyfile_password",
                                                     "in_pades_mode", "in_digest_algorithm_type");
  table.Add<VLM_DigitalSignatureFieldSignDigestBuffer>(
      "digitalSignatureFieldSignDigestBuffer", "in_digest_buf", "in_pkcs12_buffer", "in_keyfile_password",
      "in_pades_mode", "in_digest_algorithm_type");
  table.Add<VLM_DigitalSignatureFieldGenerateESSSigningCertPAdESAttribute>(
      "digitalSignatureFieldGenerateESSSigningCertPAdESAttribute", "in_signer_cert",
      "in_digest_algorithm_type");
  table.Add<VLM_DigitalSignatureFieldGenerateCMSSignedAttributes>(
      "digitalSignatureFieldGenerateCMSSignedAttributes", "in_digest_buf", "in_custom_signedattributes_buf");
  table.Add<VLM_DigitalSignatureFieldGenerateCMSSignature>(
      "digitalSignatureFieldGenerateCMSSignature", "in_signer_cert", "in_chain_certs_list",
      "in_digest_algorithm_oid", "in_signature_algorithm_oid", "in_signature_value_buf",
      "in_signedattributes_buf");
  table.Add<VLM_PDFDocSaveCustomSignature>("PDFDoc.saveCustomSignature", "doc", "in_signature_buf",
                                           "in_field", "in_path");
  table.Add<VLM_PDFDocSaveCustomSignatureBuffer>("PDFDoc.saveCustomSignatureBuffer", "doc",
                                                 "in_signature_buf", "in_field");

  table.Add<VLM_PDFDocAddSignatureHandler>("PDFDoc.addSignatureHandler", "doc", "signature_handler");
  table.Add<VLM_PDFDocAddStdSignatureHandlerFromFile>("PDFDoc.addStdSignatureHandlerFromFile", "doc",
                                                      "pkcs12_file", "pkcs12_pass");
  table.Add<VLM_PDFDocAddStdSignatureHandlerFromBuffer>("PDFDoc.addStdSignatureHandlerFromBuffer", "doc",
                                                        "pkcs12_buffer", "pkcs12_pass");
  table.Add<VLM_PDFDocRemoveSignatureHandler>("PDFDoc.removeSignatureHandler", "doc", "signature_handler_id");
  table.Add<VLM_PDFDocGetSignatureHandler>("PDFDoc.getSignatureHandler", "doc", "signature_handler_id");
  table.Add<VLM_SignatureHandlerGetName>("SignatureHandler.getName", "signature_handler");
  table.Add<VLM_SignatureHandlerReset>("SignatureHandler.reset", "signature_handler");
  table.Add<VLM_SignatureHandlerDestructor>("SignatureHandler.destructor", "signature_handler");
}

}  // namespace velmora
