/*
 * Prepares fields for signing and offers the parts of a signature to callers that make their own.
 * A field gets its key from a PKCS #12 file or from a handler registered on the document, or it
 * only gets room for a signature made elsewhere. In that last case the caller prepares the field,
 * asks for the digest, signs it and passes the finished signature to one of the functions that end
 * in SaveCustom. What has to last between calls, such as the handlers, lies in the Signing
 * attached to the document.
 */
#include "base/files.h"
#include "corvex/signing.h"
#include "sign/signing.h"

using namespace corvex;

namespace {

using enum SignatureKind;

// A PKCS #12 file, given as its bytes or by its path.
struct KeyFile {
  Bytes bytes;
};

// The kind is a template parameter so that the function's own parameters match the C arguments one
// for one. The key is built here, so a file or password that SigningKey refuses fails this call
// and not a later save.
template <SignatureKind kKind>
void WithKeyFile(const SignatureField& field, const KeyFile& file, const std::string& password) {
  Signing::Of(field).PrepareWithKey(field, kKind, std::make_shared<SigningKey>(file.bytes, password));
}

// Uses a key that was registered before, by the id that AddHandler gave for it. An id has meaning
// only for the document it came from, as the handlers belong to its Signing.
template <SignatureKind kKind>
void WithHandler(const SignatureField& field, int64_t id) {
  Signing& signing = Signing::Of(field);
  signing.PrepareWithKey(field, kKind, signing.Handler(id).SharedAs<SigningKey>());
}

// No key is involved. The room is set aside before the signature exists, so `room` must be chosen
// large enough for the finished one.
template <SignatureKind kKind>
void WithRoom(const SignatureField& field, std::string_view filter, SubFilter sub_filter, size_t room) {
  Signing::Of(field).PrepareCustom(field, kKind, filter, sub_filter, room);
}

Obj UseHandler(const Field& field, int64_t id) {
  WithHandler<kApproval>(SignatureField(field), id);
  // Read after the preparation, so that the caller gets the value as the preparation leaves it.
  return field.GetValue();
}

void PrepareTimestamp(const SignatureField& field, const TimestampAuthority& authority,
                      const VerificationOptions& options) {
  Signing::Of(field).PrepareTimestamp(field, authority, options);
}

TimestampResult EmbedTimestamp(const SignatureField& field, const TimestampAuthority& authority,
                               const VerificationOptions& options) {
  // Works on a signature that is already in the field, since it reads its CMS data. StampSignature
  // gets that data and not the field, so the stamped signature reaches the caller through the
  // result and is not written back here.
  return authority.StampSignature(field.ReadCms(), options);
}

Bytes CalculateDigest(const SignatureField& field, DigestAlgorithm algorithm) {
  return Signing::Of(field).CalculateDigest(field, algorithm);
}

// Needs no document or field: the digest comes ready, and the key exists only for this call.
// `pades` and `algorithm` stand in the order of the C functions and change places in the call of
// SigningKey::SignDigest.
Bytes SignDigest(ByteView digest, const KeyFile& file, const std::string& password, bool pades,
                 DigestAlgorithm algorithm) {
  return SigningKey(file.bytes, password).SignDigest(digest, algorithm, pades);
}

// The file is written from inside the callback, to which SaveCustom hands the bytes. `signature`
// comes before `field` here to match the C function, and the two change places for SaveCustom.
void SaveCustomToFile(Signing& signing, ByteView signature, const SignatureField& field,
                      const std::string& path) {
  signing.SaveCustom(field, signature, [&](ByteView file) { WriteFile(path, file); });
}

Bytes SaveCustomToBytes(Signing& signing, ByteView signature, const SignatureField& field) {
  Bytes bytes;
  // The callback gets a view, so the bytes are copied at once; a kept view could point at memory
  // that is gone when SaveCustom returns.
  signing.SaveCustom(field, signature, [&](ByteView file) { bytes = file; });
  return bytes;
}

// The id returned is what WithHandler and the functions that get or remove a handler expect.
int64_t AddKeyFile(Signing& signing, const KeyFile& file, const std::string& password) {
  return signing.AddHandler(std::make_shared<SigningKey>(file.bytes, password));
}

}  // namespace

// The type of the C argument picks the overload, so one helper serves both the buffer and the path
// variant of a function. Either way KeyFile ends up with bytes: a path is read during the call,
// and later changes to the file have no effect.
template <>
struct corvex::Marshal<KeyFile> {
  static KeyFile From(VLM_Bytes bytes) { return {FromFlat<Bytes>(bytes)}; }
  static KeyFile From(VLM_UString path) { return {ReadFile(FromFlat<std::string>(path))}; }
};

template <>
struct corvex::Marshal<Signing> {
  // Lets functions that take a Signing be called with a document handle. It returns a reference to
  // the document's own object, not a copy, so a handler added in one call is there for the next.
  static Signing& From(VLM_PDFDoc doc) { return Resolve<Document>(doc).Attached<Signing>(); }
};

VLM_Exception VLM_DigitalSignatureFieldSignOnNextSave(VLM_DigitalSignatureField* self,
                                                      VLM_UString in_pkcs12_keyfile_path,
                                                      VLM_UString in_password) {
  return Serve(WithKeyFile<kApproval>, self, in_pkcs12_keyfile_path, in_password);
}

VLM_Exception VLM_DigitalSignatureFieldSignOnNextSaveFromBuffer(VLM_DigitalSignatureField* self,
                                                                VLM_Bytes in_pkcs12_buffer,
                                                                VLM_UString in_password) {
  return Serve(WithKeyFile<kApproval>, self, in_pkcs12_buffer, in_password);
}

VLM_Exception VLM_DigitalSignatureFieldSignOnNextSaveWithCustomHandler(VLM_DigitalSignatureField* self,
                                                                       int64_t in_signature_handler_id) {
  return Serve(WithHandler<kApproval>, self, in_signature_handler_id);
}

VLM_Exception VLM_DigitalSignatureFieldCreateSigDictForCustomSigning(VLM_DigitalSignatureField* self,
                                                                     VLM_UString in_filter_name,
                                                                     int32_t in_subfilter_type,
                                                                     size_t in_contents_size_to_reserve) {
  return Serve(WithRoom<kApproval>, self, in_filter_name, in_subfilter_type, in_contents_size_to_reserve);
}

// Differs from VLM_DigitalSignatureFieldSignOnNextSave in the kind alone, as do the other
// certifying functions from their signing counterparts.
VLM_Exception VLM_DigitalSignatureFieldCertifyOnNextSave(VLM_DigitalSignatureField* self,
                                                         VLM_UString in_pkcs12_keyfile_path,
                                                         VLM_UString in_password) {
  return Serve(WithKeyFile<kCertification>, self, in_pkcs12_keyfile_path, in_password);
}

VLM_Exception VLM_DigitalSignatureFieldCertifyOnNextSaveFromBuffer(VLM_DigitalSignatureField* self,
                                                                   VLM_Bytes in_pkcs12_buffer,
                                                                   VLM_UString in_password) {
  return Serve(WithKeyFile<kCertification>, self, in_pkcs12_buffer, in_password);
}

VLM_Exception VLM_DigitalSignatureFieldCertifyOnNextSaveWithCustomHandler(VLM_DigitalSignatureField* self,
                                                                          int64_t in_signature_handler_id) {
  return Serve(WithHandler<kCertification>, self, in_signature_handler_id);
}

VLM_Exception VLM_DigitalSignatureFieldCreateSigDictForCustomCertification(
    VLM_DigitalSignatureField* self, VLM_UString in_filter_name, int32_t in_subfilter_type,
    size_t in_contents_size_to_reserve) {
  return Serve(WithRoom<kCertification>, self, in_filter_name, in_subfilter_type,
               in_contents_size_to_reserve);
}

// Starts from a form field instead of a signature field and always prepares an approval signature.
VLM_Exception VLM_FieldUseSignatureHandler(VLM_Field* field, int64_t signature_handler_id, VLM_Obj* result) {
  return Serve(result, UseHandler, field, signature_handler_id);
}

VLM_Exception VLM_DigitalSignatureFieldTimestampOnNextSave(
    const VLM_DigitalSignatureField* self, VLM_TimestampingConfiguration in_timestamping_config,
    VLM_VerificationOptions in_timestamp_response_verification_options) {
  return Serve(PrepareTimestamp, self, in_timestamping_config, in_timestamp_response_verification_options);
}

VLM_Exception VLM_DigitalSignatureFieldGenerateContentsWithEmbeddedTimestamp(
    const VLM_DigitalSignatureField* self, VLM_TimestampingConfiguration in_timestamping_config,
    VLM_VerificationOptions in_timestamp_response_verification_options, VLM_TimestampingResult* result) {
  return Serve(result, EmbedTimestamp, self, in_timestamping_config,
               in_timestamp_response_verification_options);
}

VLM_Exception VLM_DigitalSignatureFieldCalculateDigest(VLM_DigitalSignatureField* self,
                                                       int32_t in_digest_algorithm_type, VLM_Bytes* result) {
  return Serve(result, CalculateDigest, self, in_digest_algorithm_type);
}

VLM_Exception VLM_DigitalSignatureFieldSignDigestPath(VLM_Bytes in_digest_buf,
                                                      VLM_UString in_pkcs12_keyfile_path,
                                                      VLM_UString in_keyfile_password, VLM_Bool in_pades_mode,
                                                      int32_t in_digest_algorithm_type, VLM_Bytes* result) {
  return Serve(result, SignDigest, in_digest_buf, in_pkcs12_keyfile_path, in_keyfile_password, in_pades_mode,
               in_digest_algorithm_type);
}

VLM_Exception VLM_DigitalSignatureFieldSignDigestBuffer(VLM_Bytes in_digest_buf, VLM_Bytes in_pkcs12_buffer,
                                                        VLM_UString in_keyfile_password,
                                                        VLM_Bool in_pades_mode,
                                                        int32_t in_digest_algorithm_type, VLM_Bytes* result) {
  return Serve(result, SignDigest, in_digest_buf, in_pkcs12_buffer, in_keyfile_password, in_pades_mode,
               in_digest_algorithm_type);
}

// The result can be passed as the custom attributes of
// VLM_DigitalSignatureFieldGenerateCMSSignedAttributes.
VLM_Exception VLM_DigitalSignatureFieldGenerateESSSigningCertPAdESAttribute(
    VLM_X509Certificate in_signer_cert, int32_t in_digest_algorithm_type, VLM_Bytes* result) {
  return Serve(result, &SigningCertificateAttribute, in_signer_cert, in_digest_algorithm_type);
}

VLM_Exception VLM_DigitalSignatureFieldGenerateCMSSignedAttributes(VLM_Bytes in_digest_buf,
                                                                   VLM_Bytes in_custom_signedattributes_buf,
                                                                   VLM_Bytes* result) {
  return Serve(result, &SignedAttributes, in_digest_buf, in_custom_signedattributes_buf);
}

// The last step of a CMS put together by the caller. The signature value must have been made over
// the same signed attributes that are passed here, because verification checks it against them.
VLM_Exception VLM_DigitalSignatureFieldGenerateCMSSignature(
    VLM_X509Certificate in_signer_cert, VLM_X509CertificateList in_chain_certs_list,
    VLM_ObjectIdentifier in_digest_algorithm_oid, VLM_ObjectIdentifier in_signature_algorithm_oid,
    VLM_Bytes in_signature_value_buf, VLM_Bytes in_signedattributes_buf, VLM_Bytes* result) {
  return Serve(result, &AssembleCms, in_signer_cert, in_chain_certs_list, in_digest_algorithm_oid,
               in_signature_algorithm_oid, in_signature_value_buf, in_signedattributes_buf);
}

VLM_Exception VLM_PDFDocSaveCustomSignature(VLM_PDFDoc doc, VLM_Bytes in_signature_buf,
                                            VLM_DigitalSignatureField in_field, VLM_UString in_path) {
  return Serve(SaveCustomToFile, doc, in_signature_buf, in_field, in_path);
}

VLM_Exception VLM_PDFDocSaveCustomSignatureBuffer(VLM_PDFDoc doc, VLM_Bytes in_signature_buf,
                                                  VLM_DigitalSignatureField in_field, VLM_Bytes* result) {
  return Serve(result, SaveCustomToBytes, doc, in_signature_buf, in_field);
}

// Passes a member function of Signing, for which Marshal<Signing> turns `doc` into the object to
// call it on.
VLM_Exception VLM_PDFDocAddSignatureHandler(VLM_PDFDoc doc, VLM_SignatureHandler signature_handler,
                                            int64_t* result) {
  return Serve(result, &Signing::AddHandler, doc, signature_handler);
}

VLM_Exception VLM_PDFDocAddStdSignatureHandlerFromFile(VLM_PDFDoc doc, VLM_UString pkcs12_file,
                                                       VLM_UString pkcs12_pass, int64_t* result) {
  return Serve(result, AddKeyFile, doc, pkcs12_file, pkcs12_pass);
}

VLM_Exception VLM_PDFDocAddStdSignatureHandlerFromBuffer(VLM_PDFDoc doc, VLM_Bytes pkcs12_buffer,
                                                         VLM_UString pkcs12_pass, int64_t* result) {
  return Serve(result, AddKeyFile, doc, pkcs12_buffer, pkcs12_pass);
}

VLM_Exception VLM_PDFDocRemoveSignatureHandler(VLM_PDFDoc doc, int64_t signature_handler_id) {
  return Serve(&Signing::RemoveHandler, doc, signature_handler_id);
}

VLM_Exception VLM_PDFDocGetSignatureHandler(VLM_PDFDoc doc, int64_t signature_handler_id,
                                            VLM_SignatureHandler* result) {
  return Serve(result, &Signing::Handler, doc, signature_handler_id);
}

// The key goes unused, since the name is the same constant for every handler.
VLM_Exception VLM_SignatureHandlerGetName(VLM_SignatureHandler signature_handler, VLM_UString* result) {
  return Serve(
      result, [](const SigningKey&) { return kSignatureFilter; }, signature_handler);
}

VLM_Exception VLM_SignatureHandlerReset(VLM_SignatureHandler signature_handler, VLM_Bool* result) {
  // A handler keeps nothing from one signature to the next.
  return Serve(
      result, [](const SigningKey&) { return true; }, signature_handler);
}

// A null handle does nothing and gives a null VLM_Exception, which is why the test comes before
// Serve.
VLM_Exception VLM_SignatureHandlerDestructor(VLM_SignatureHandler signature_handler) {
  // The documents that have the handler keep it.
  return signature_handler ? Serve([](SigningKey& key) { key.Revoke(); }, signature_handler) : nullptr;
}
