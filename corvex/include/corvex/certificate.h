// Certificates, distinguished names, object identifiers and digests.
#pragma once

#include "corvex/types.h"

// Reads X.509 certificates and the parts they are made of. A certificate comes from bytes or a
// file; its issuer and subject are distinguished names, which are lists of attribute and value
// pairs, and its extensions come as a list. Object identifiers tie these together: they name the
// attribute to look up in a name and the kind of an extension. Each of the five handle types has a
// Destroy call of its own.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_ObjectIdentifier);
VLM_DECLARE_HANDLE(VLM_X501AttributeTypeAndValue);
VLM_DECLARE_HANDLE(VLM_X501DistinguishedName);
VLM_DECLARE_HANDLE(VLM_X509Certificate);
VLM_DECLARE_HANDLE(VLM_X509Extension);

VLM_DECLARE_LIST(VLM_UIntList, uint32_t);
VLM_DECLARE_LIST(VLM_X501AttributeTypeAndValueList, VLM_X501AttributeTypeAndValue);
VLM_DECLARE_LIST(VLM_X509CertificateList, VLM_X509Certificate);
VLM_DECLARE_LIST(VLM_X509ExtensionList, VLM_X509Extension);

// The length of the result follows from the algorithm: SHA-256 gives 32 bytes, SHA-512 gives 64.
VLM_Exception VLM_DigestAlgorithmCalculateDigest(int32_t in_algorithm, VLM_Bytes in_buffer,
                                                 VLM_Bytes* result);
// The list holds the numbers between the dots, in order: 2, 5, 4, 3 is the identifier of the
// common name attribute.
VLM_Exception VLM_ObjectIdentifierCreateFromIntArray(VLM_UIntList in_list, VLM_ObjectIdentifier* result);
VLM_Exception VLM_ObjectIdentifierCreateFromDigestAlgorithm(int32_t in_algorithm,
                                                            VLM_ObjectIdentifier* result);
VLM_Exception VLM_ObjectIdentifierDestroy(VLM_ObjectIdentifier auto_dealloc_obj);
VLM_Exception VLM_ObjectIdentifierGetRawValue(VLM_ObjectIdentifier self, VLM_UIntList* result);

VLM_Exception VLM_X501DistinguishedNameHasAttribute(VLM_X501DistinguishedName self,
                                                    VLM_ObjectIdentifier in_oid, VLM_Bool* result);
// A list, because a name may hold the same attribute more than once, such as two organizational
// units.
VLM_Exception VLM_X501DistinguishedNameGetStringValuesForAttribute(VLM_X501DistinguishedName self,
                                                                   VLM_ObjectIdentifier in_oid,
                                                                   VLM_TextList* result);
VLM_Exception VLM_X501DistinguishedNameGetAllAttributesAndValues(VLM_X501DistinguishedName self,
                                                                 VLM_X501AttributeTypeAndValueList* result);
VLM_Exception VLM_X501DistinguishedNameDestroy(VLM_X501DistinguishedName auto_dealloc_obj);

VLM_Exception VLM_X509CertificateCreateFromBuffer(VLM_Bytes in_cert_buf, VLM_X509Certificate* result);
VLM_Exception VLM_X509CertificateCreateFromFile(VLM_UString in_filepath, VLM_X509Certificate* result);
VLM_Exception VLM_X509CertificateGetIssuerField(VLM_X509Certificate self, VLM_X501DistinguishedName* result);
VLM_Exception VLM_X509CertificateGetSubjectField(VLM_X509Certificate self, VLM_X501DistinguishedName* result);
VLM_Exception VLM_X509CertificateGetNotBeforeEpochTime(VLM_X509Certificate self, int64_t* result);
// Both ends of the validity period belong to it. The 64-bit type matters, as a signed 32-bit count
// of seconds runs out in 2038.
VLM_Exception VLM_X509CertificateGetNotAfterEpochTime(VLM_X509Certificate self, int64_t* result);
// X.509 encodes the version as one less than its usual name, so a version 3 certificate carries 2.
VLM_Exception VLM_X509CertificateGetRawX509VersionNumber(VLM_X509Certificate self, uint32_t* result);
VLM_Exception VLM_X509CertificateToString(VLM_X509Certificate self, VLM_UString* result);
// A fingerprint is a digest of the whole encoded certificate, so two can be compared only if both
// were made with the same algorithm.
VLM_Exception VLM_X509CertificateGetFingerprint(VLM_X509Certificate self, int32_t in_digest_algorithm,
                                                VLM_UString* result);
// Bytes and not an integer, since a serial number may be up to 20 bytes long and would not fit in
// 64 bits.
VLM_Exception VLM_X509CertificateGetSerialNumber(VLM_X509Certificate self, VLM_Bytes* result);
VLM_Exception VLM_X509CertificateGetExtensions(VLM_X509Certificate self, VLM_X509ExtensionList* result);
VLM_Exception VLM_X509CertificateGetData(VLM_X509Certificate self, VLM_Bytes* result);
VLM_Exception VLM_X509CertificateDestroy(VLM_X509Certificate auto_dealloc_obj);

// Software that meets a critical extension it does not know has to reject the certificate; one
// that is not critical may be passed over.
VLM_Exception VLM_X509ExtensionIsCritical(VLM_X509Extension self, VLM_Bool* result);
VLM_Exception VLM_X509ExtensionGetObjectIdentifier(VLM_X509Extension self, VLM_ObjectIdentifier* result);
VLM_Exception VLM_X509ExtensionToString(VLM_X509Extension self, VLM_UString* result);
VLM_Exception VLM_X509ExtensionGetData(VLM_X509Extension self, VLM_Bytes* result);
VLM_Exception VLM_X509ExtensionDestroy(VLM_X509Extension auto_dealloc_obj);

// The identifier tells which attribute the pair is about, and the string value tells what it says.
VLM_Exception VLM_X501AttributeTypeAndValueGetAttributeTypeOID(VLM_X501AttributeTypeAndValue self,
                                                               VLM_ObjectIdentifier* result);
VLM_Exception VLM_X501AttributeTypeAndValueGetStringValue(VLM_X501AttributeTypeAndValue self,
                                                          VLM_UString* result);
VLM_Exception VLM_X501AttributeTypeAndValueDestroy(VLM_X501AttributeTypeAndValue auto_dealloc_obj);

VLM_END_DECLS
