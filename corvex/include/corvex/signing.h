// Making signatures: at the next save, or in steps.
#pragma once

#include "corvex/timestamp.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_SignatureHandler);

VLM_Exception VLM_DigitalSignatureFieldSignOnNextSave(VLM_DigitalSignatureField* self,
                                                      VLM_UString in_pkcs12_keyfile_path,
                                                      VLM_UString in_password);
VLM_Exception VLM_DigitalSignatureFieldSignOnNextSaveFromBuffer(VLM_DigitalSignatureField* self,
                                                                VLM_Bytes in_pkcs12_buffer,
                                                                VLM_UString in_password);
VLM_Exception VLM_DigitalSignatureFieldSignOnNextSaveWithCustomHandler(VLM_DigitalSignatureField* self,
                                                                       int64_t in_signature_handler_id);
VLM_Exception VLM_DigitalSignatureFieldCreateSigDictForCustomSigning(VLM_DigitalSignatureField* self,
                                                                     VLM_UString in_filter_name,
                                                                     int32_t in_subfilter_type,
                                                                     size_t in_contents_size_to_reserve);
VLM_Exception VLM_DigitalSignatureFieldCertifyOnNextSave(VLM_DigitalSignatureField* self,
                                                         VLM_UString in_pkcs12_keyfile_path,
                                                         VLM_UString in_password);
VLM_Exception VLM_DigitalSignatureFieldCertifyOnNextSaveFromBuffer(VLM_DigitalSignatureField* self,
                                                                   VLM_Bytes in_pkcs12_buffer,
                                                                   VLM_UString in_password);
VLM_Exception VLM_DigitalSignatureFieldCertifyOnNextSaveWithCustomHandler(VLM_DigitalSignatureField* self,
                                                                          int64_t in_signature_handler_id);
VLM_Exception VLM_DigitalSignatureFieldCreateSigDictForCustomCertification(
    VLM_DigitalSignatureField* self, VLM_UString in_filter_name, int32_t in_subfilter_type,
    size_t in_contents_size_to_reserve);
VLM_Exception VLM_FieldUseSignatureHandler(VLM_Field* field, int64_t signature_handler_id, VLM_Obj* result);
VLM_Exception VLM_DigitalSignatureFieldTimestampOnNextSave(
    const VLM_DigitalSignatureField* self, VLM_TimestampingConfiguration in_timestamping_config,
    VLM_VerificationOptions in_timestamp_response_verification_options);
VLM_Exception VLM_DigitalSignatureFieldGenerateContentsWithEmbeddedTimestamp(
    const VLM_DigitalSignatureField* self, VLM_TimestampingConfiguration in_timestamping_config,
    VLM_VerificationOptions in_timestamp_response_verification_options, VLM_TimestampingResult* result);

VLM_Exception VLM_DigitalSignatureFieldCalculateDigest(VLM_DigitalSignatureField* self,
                                                       int32_t in_digest_algorithm_type, VLM_Bytes* result);
VLM_Exception VLM_DigitalSignatureFieldSignDigestPath(VLM_Bytes in_digest_buf,
                                                      VLM_UString in_pkcs12_keyfile_path,
                                                      VLM_UString in_keyfile_password, VLM_Bool in_pades_mode,
                                                      int32_t in_digest_algorithm_type, VLM_Bytes* result);
VLM_Exception VLM_DigitalSignatureFieldSignDigestBuffer(VLM_Bytes in_digest_buf, VLM_Bytes in_pkcs12_buffer,
                                                        VLM_UString in_keyfile_password,
                                                        VLM_Bool in_pades_mode,
                                                        int32_t in_digest_algorithm_type, VLM_Bytes* result);
VLM_Exception VLM_DigitalSignatureFieldGenerateESSSigningCertPAdESAttribute(
    VLM_X509Certificate in_signer_cert, int32_t in_digest_algorithm_type, VLM_Bytes* result);
VLM_Exception VLM_DigitalSignatureFieldGenerateCMSSignedAttributes(VLM_Bytes in_digest_buf,
                                                                   VLM_Bytes in_custom_signedattributes_buf,
                                                                   VLM_Bytes* result);
VLM_Exception VLM_DigitalSignatureFieldGenerateCMSSignature(
    VLM_X509Certificate in_signer_cert, VLM_X509CertificateList in_chain_certs_list,
    VLM_ObjectIdentifier in_digest_algorithm_oid, VLM_ObjectIdentifier in_signature_algorithm_oid,
    VLM_Bytes in_signature_value_buf, VLM_Bytes in_signedattributes_buf, VLM_Bytes* result);
VLM_Exception VLM_PDFDocSaveCustomSignature(VLM_PDFDoc doc, VLM_Bytes in_signature_buf,
                                            VLM_DigitalSignatureField in_field, VLM_UString in_path);
VLM_Exception VLM_PDFDocSaveCustomSignatureBuffer(VLM_PDFDoc doc, VLM_Bytes in_signature_buf,
                                                  VLM_DigitalSignatureField in_field, VLM_Bytes* result);

VLM_Exception VLM_PDFDocAddSignatureHandler(VLM_PDFDoc doc, VLM_SignatureHandler signature_handler,
                                            int64_t* result);
VLM_Exception VLM_PDFDocAddStdSignatureHandlerFromFile(VLM_PDFDoc doc, VLM_UString pkcs12_file,
                                                       VLM_UString pkcs12_pass, int64_t* result);
VLM_Exception VLM_PDFDocAddStdSignatureHandlerFromBuffer(VLM_PDFDoc doc, VLM_Bytes pkcs12_buffer,
                                                         VLM_UString pkcs12_pass, int64_t* result);
VLM_Exception VLM_PDFDocRemoveSignatureHandler(VLM_PDFDoc doc, int64_t signature_handler_id);
VLM_Exception VLM_PDFDocGetSignatureHandler(VLM_PDFDoc doc, int64_t signature_handler_id,
                                            VLM_SignatureHandler* result);
VLM_Exception VLM_SignatureHandlerGetName(VLM_SignatureHandler signature_handler, VLM_UString* result);
VLM_Exception VLM_SignatureHandlerReset(VLM_SignatureHandler signature_handler, VLM_Bool* result);
VLM_Exception VLM_SignatureHandlerDestructor(VLM_SignatureHandler signature_handler);

VLM_END_DECLS
