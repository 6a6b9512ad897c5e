#include "corvex/certificate.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterCertificateCommands(CommandTable& table) {
  table.Add<VLM_DigestAlgorithmCalculateDigest>("digestAlgorithmCalculateDigest", "in_algorithm",
                                                "in_buffer");
  table.Add<VLM_ObjectIdentifierCreateFromIntArray>("objectIdentifierCreateFromIntArray", "in_list");
  table.Add<VLM_ObjectIdentifierCreateFromDigestAlgorithm>("objectIdentifierCreateFromDigestAlgorithm",
                                                           "in_algorithm");
  table.Add<VLM_ObjectIdentifierDestroy>("ObjectIdentifier.destroy", "auto_dealloc_obj");
  table.Add<VLM_ObjectIdentifierGetRawValue>("ObjectIdentifier.getRawValue", "self");

  table.Add<VLM_X501DistinguishedNameHasAttribute>("X501DistinguishedName.hasAttribute", "self", "in_oid");
  table.Add<VLM_X501DistinguishedNameGetStringValuesForAttribute>(
      "X501DistinguishedName.getStringValuesForAttribute", "self", "in_oid");
  table.Add<VLM_X501DistinguishedNameGetAllAttributesAndValues>(
      "X501DistinguishedName.getAllAttributesAndValues", "self");
  table.Add<VLM_X501DistinguishedNameDestroy>("X501DistinguishedName.destroy", "auto_dealloc_obj");

  table.Add<VLM_X509CertificateCreateFromBuffer>("x509CertificateCreateFromBuffer", "in_cert_buf");
  table.Add<VLM_X509CertificateCreateFromFile>("x509CertificateCreateFromFile", "in_filepath");
  table.Add<VLM_X509CertificateGetIssuerField>("X509Certificate.getIssuerField", "self");
  table.Add<VLM_X509CertificateGetSubjectField>("X509Certificate.getSubjectField", "self");
  table.Add<VLM_X509CertificateGetNotBeforeEpochTime>("X509Certificate.getNotBeforeEpochTime", "self");
  table.Add<VLM_X509CertificateGetNotAfterEpochTime>("X509Certificate.getNotAfterEpochTime", "self");
  table.Add<VLM_X509CertificateGetRawX509VersionNumber>("X509Certificate.getRawX509VersionNumber", "self");
  table.Add<VLM_X509CertificateToString>("X509Certificate.toString", "self");
  table.Add<VLM_X509CertificateGetFingerprint>("X509Certificate.getFingerprint", "self",
                                               "in_digest_algorithm");
  table.Add<VLM_X509CertificateGetSerialNumber>("X509Certificate.getSerialNumber", "self");
  table.Add<VLM_X509CertificateGetExtensions>("X509Certificate.getExtensions", "self");
  table.Add<VLM_X509CertificateGetData>("X509Certificate.getData", "self");
  table.Add<VLM_X509CertificateDestroy>("X509Certificate.destroy", "auto_dealloc_obj");

  table.Add<VLM_X509ExtensionIsCritical>("X509Extension.isCritical", "self");
  table.Add<VLM_X509ExtensionGetObjectIdentifier>("X509Extension.getObjectIdentifier", "self");
  table.Add<VLM_X509ExtensionToString>("X509Extension.toString", "self");
  table.Add<VLM_X509ExtensionGetData>("X509Extension.getData", "self");
  table.Add<VLM_X509ExtensionDestroy>("X509Extension.destroy", "auto_dealloc_obj");

  table.Add<VLM_X501AttributeTypeAndValueGetAttributeTypeOID>("X501AttributeTypeAndValue.getAttributeTypeOID",
                                                              "self");
  table.Add<VLM_X501AttributeTypeAndValueGetStringValue>("X501AttributeTypeAndValue.getStringValue", "self");
  table.Add<VLM_X501AttributeTypeAndValueDestroy>("X501AttributeTypeAndValue.destroy", "auto_dealloc_obj");
}

}  // namespace velmora
