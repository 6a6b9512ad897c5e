/*
 * Offers C entry points over object identifiers, distinguished names, certificates and their
 * parts. Each function passes Serve the place for the result, the callee and then the arguments in
 * the callee's order, and returns the VLM_Exception that Serve gives. Lists of attributes and
 * extensions lead to further functions here, and each handle type has its own Destroy function.
 */
#include "base/files.h"
#include "corvex/certificate.h"
#include "sign/certificate.h"
#include "sign/serve.h"

using namespace corvex;

// The algorithm arrives as a plain number and reaches Digest as its first argument, before the
// data.
VLM_Exception VLM_DigestAlgorithmCalculateDigest(int32_t in_algorithm, VLM_Bytes in_buffer,
                                                 VLM_Bytes* result) {
  return Serve(result, &Digest, in_algorithm, in_buffer);
}

VLM_Exception VLM_ObjectIdentifierCreateFromIntArray(VLM_UIntList in_list, VLM_ObjectIdentifier* result) {
  return Serve(result, &Oid::FromComponents, in_list);
}

VLM_Exception VLM_ObjectIdentifierCreateFromDigestAlgorithm(int32_t in_algorithm,
                                                            VLM_ObjectIdentifier* result) {
  return Serve(result, &Oid::FromDigest, in_algorithm);
}

// The type named here must match the one that the two create functions produce, since it decides
// what the handle is released as.
VLM_Exception VLM_ObjectIdentifierDestroy(VLM_ObjectIdentifier auto_dealloc_obj) {
  return ServeDestroy<Oid>(auto_dealloc_obj);
}

VLM_Exception VLM_ObjectIdentifierGetRawValue(VLM_ObjectIdentifier self, VLM_UIntList* result) {
  return Serve(result, &Oid::Components, self);
}

VLM_Exception VLM_X501DistinguishedNameHasAttribute(VLM_X501DistinguishedName self,
                                                    VLM_ObjectIdentifier in_oid, VLM_Bool* result) {
  return Serve(result, &DistinguishedName::Has, self, in_oid);
}

// The result is a list because a name may hold the same attribute type more than once, for example
// two organizational units.
VLM_Exception VLM_X501DistinguishedNameGetStringValuesForAttribute(VLM_X501DistinguishedName self,
                                                                   VLM_ObjectIdentifier in_oid,
                                                                   VLM_TextList* result) {
  return Serve(result, &DistinguishedName::ValuesOf, self, in_oid);
}

VLM_Exception VLM_X501DistinguishedNameGetAllAttributesAndValues(VLM_X501DistinguishedName self,
                                                                 VLM_X501AttributeTypeAndValueList* result) {
  // `attributes` is a data member and not a method, so Read turns it into something Serve can
  // call.
  return Serve(result, Read<DistinguishedName, &DistinguishedName::attributes>, self);
}

VLM_Exception VLM_X501DistinguishedNameDestroy(VLM_X501DistinguishedName auto_dealloc_obj) {
  return ServeDestroy<DistinguishedName>(auto_dealloc_obj);
}

VLM_Exception VLM_X509CertificateCreateFromBuffer(VLM_Bytes in_cert_buf, VLM_X509Certificate* result) {
  return Serve(result, &Certificate::Read, in_cert_buf);
}

VLM_Exception VLM_X509CertificateCreateFromFile(VLM_UString in_filepath, VLM_X509Certificate* result) {
  // The file is read inside the callable, so a file that cannot be read is reported in the same
  // way as bytes that cannot be parsed. Both create functions end in Certificate::Read.
  return Serve(
      result, [](const std::string& path) { return Certificate::Read(ReadFile(path)); }, in_filepath);
}

VLM_Exception VLM_X509CertificateGetIssuerField(VLM_X509Certificate self, VLM_X501DistinguishedName* result) {
  return Serve(result, &Certificate::Issuer, self);
}

VLM_Exception VLM_X509CertificateGetSubjectField(VLM_X509Certificate self,
                                                 VLM_X501DistinguishedName* result) {
  return Serve(result, &Certificate::Subject, self);
}

VLM_Exception VLM_X509CertificateGetNotBeforeEpochTime(VLM_X509Certificate self, int64_t* result) {
  return Serve(result, &Certificate::NotBefore, self);
}

VLM_Exception VLM_X509CertificateGetNotAfterEpochTime(VLM_X509Certificate self, int64_t* result) {
  return Serve(result, &Certificate::NotAfter, self);
}

VLM_Exception VLM_X509CertificateGetRawX509VersionNumber(VLM_X509Certificate self, uint32_t* result) {
  return Serve(result, &Certificate::RawVersion, self);
}

VLM_Exception VLM_X509CertificateToString(VLM_X509Certificate self, VLM_UString* result) {
  return Serve(result, &Certificate::ToText, self);
}

// `self` comes first as the object on which the member function is called; the algorithm is that
// function's only argument.
VLM_Exception VLM_X509CertificateGetFingerprint(VLM_X509Certificate self, int32_t in_digest_algorithm,
                                                VLM_UString* result) {
  return Serve(result, &Certificate::Fingerprint, self, in_digest_algorithm);
}

VLM_Exception VLM_X509CertificateGetSerialNumber(VLM_X509Certificate self, VLM_Bytes* result) {
  return Serve(result, &Certificate::SerialNumber, self);
}

// The items are handles for the VLM_X509Extension functions below.
VLM_Exception VLM_X509CertificateGetExtensions(VLM_X509Certificate self, VLM_X509ExtensionList* result) {
  return Serve(result, &Certificate::Extensions, self);
}

// Gives the same encoding as VLM_DigitalSignatureFieldGetCert, which also ends in
// Certificate::Der.
VLM_Exception VLM_X509CertificateGetData(VLM_X509Certificate self, VLM_Bytes* result) {
  return Serve(result, &Certificate::Der, self);
}

VLM_Exception VLM_X509CertificateDestroy(VLM_X509Certificate auto_dealloc_obj) {
  return ServeDestroy<Certificate>(auto_dealloc_obj);
}

// The extension getters read data members, so they need Read where those of Certificate pass a
// method.
VLM_Exception VLM_X509ExtensionIsCritical(VLM_X509Extension self, VLM_Bool* result) {
  return Serve(result, Read<Extension, &Extension::is_critical>, self);
}

VLM_Exception VLM_X509ExtensionGetObjectIdentifier(VLM_X509Extension self, VLM_ObjectIdentifier* result) {
  return Serve(result, Read<Extension, &Extension::id>, self);
}

VLM_Exception VLM_X509ExtensionToString(VLM_X509Extension self, VLM_UString* result) {
  return Serve(result, Read<Extension, &Extension::text>, self);
}

VLM_Exception VLM_X509ExtensionGetData(VLM_X509Extension self, VLM_Bytes* result) {
  return Serve(result, Read<Extension, &Extension::value>, self);
}

VLM_Exception VLM_X509ExtensionDestroy(VLM_X509Extension auto_dealloc_obj) {
  return ServeDestroy<Extension>(auto_dealloc_obj);
}

// The type comes out as an object identifier, which can be passed to
// VLM_X501DistinguishedNameGetStringValuesForAttribute to find the values of that type in a name.
VLM_Exception VLM_X501AttributeTypeAndValueGetAttributeTypeOID(VLM_X501AttributeTypeAndValue self,
                                                               VLM_ObjectIdentifier* result) {
  return Serve(result, Read<NameAttribute, &NameAttribute::type>, self);
}

VLM_Exception VLM_X501AttributeTypeAndValueGetStringValue(VLM_X501AttributeTypeAndValue self,
                                                          VLM_UString* result) {
  return Serve(result, Read<NameAttribute, &NameAttribute::value>, self);
}

VLM_Exception VLM_X501AttributeTypeAndValueDestroy(VLM_X501AttributeTypeAndValue auto_dealloc_obj) {
  return ServeDestroy<NameAttribute>(auto_dealloc_obj);
}
