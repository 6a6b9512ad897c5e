#include "corvex/security.h"
#include "sdf/security.h"
#include "sdf/serve.h"

using namespace corvex;

template <>
struct corvex::Marshal<Security> {
  static Security& From(VLM_PDFDoc doc) { return Resolve<Document>(doc).Attached<Security>(); }
};

template <>
struct corvex::Marshal<Password> {
  static Password From(VLM_Bytes bytes) { return {FromFlat<Bytes>(bytes)}; }
  // Bytes may hold any; a text is turned into the password's bytes, and U+0000 ends one in some readers.
  static Password From(VLM_UString text) {
    return {std::string(RequireNoNul(FromFlat<std::string_view>(text), "A password")), Password::Form::kText};
  }
};

VLM_Exception VLM_SecurityHandlerCreate(int32_t crypt_type, VLM_SecurityHandler* result) {
  return Serve(result, Make<SecurityHandler, EncryptionAlgorithm>, crypt_type);
}

VLM_Exception VLM_SecurityHandlerCreateFromEncCode(const char* name, int32_t key_len, int32_t enc_code,
                                                   VLM_SecurityHandler* result) {
  return Serve(result, Make<SecurityHandler, std::string_view, int, EncryptionAlgorithm>, name, key_len,
               enc_code);
}

VLM_Exception VLM_SecurityHandlerCreateDefault(VLM_SecurityHandler* result) {
  return VLM_SecurityHandlerCreate(0, result);
}

VLM_Exception VLM_VelmoraCustomSecurityHandlerCreate(uint32_t custom_id, VLM_SecurityHandler* result) {
  return Serve(result, &SecurityHandler::Custom, custom_id);
}

VLM_Exception VLM_CorvexAddVelmoraCustomHandler(uint32_t custom_id) {
  return Serve(&SecurityHandler::RegisterCustom, custom_id);
}

VLM_Exception VLM_SecurityHandlerDestroy(VLM_SecurityHandler auto_dealloc_obj) {
  return ServeDestroy<SecurityHandler>(auto_dealloc_obj);
}

VLM_Exception VLM_SecurityHandlerGetPermission(VLM_SecurityHandler sh, int32_t p, VLM_Bool* result) {
  return Serve(result, &SecurityHandler::Permits, sh, p);
}

VLM_Exception VLM_SecurityHandlerSetPermission(VLM_SecurityHandler sh, int32_t perm, VLM_Bool value) {
  return Serve(&SecurityHandler::SetPermission, sh, perm, value);
}

VLM_Exception VLM_SecurityHandlerGetKeyLength(VLM_SecurityHandler sh, int32_t* result) {
  return Serve(result, &SecurityHandler::key_bits, sh);
}

VLM_Exception VLM_SecurityHandlerGetEncryptionAlgorithmID(VLM_SecurityHandler sh, int32_t* result) {
  return Serve(result, &SecurityHandler::algorithm, sh);
}

VLM_Exception VLM_SecurityHandlerGetHandlerDocName(VLM_SecurityHandler sh, const char** result) {
  return Serve(
      result, [](const SecurityHandler&) { return "Standard"; }, sh);
}

VLM_Exception VLM_SecurityHandlerIsModified(VLM_SecurityHandler sh, VLM_Bool* result) {
  return Serve(result, &SecurityHandler::IsModified, sh);
}

VLM_Exception VLM_SecurityHandlerSetModified(VLM_SecurityHandler sh, VLM_Bool is_modified) {
  return Serve(&SecurityHandler::SetModified, sh, is_modified);
}

VLM_Exception VLM_SecurityHandlerGetRevisionNumber(VLM_SecurityHandler sh, int32_t* result) {
  return Serve(result, &SecurityHandler::revision, sh);
}

VLM_Exception VLM_SecurityHandlerChangeRevisionNumber(VLM_SecurityHandler sh, int32_t rev_num) {
  return Serve(&SecurityHandler::SetRevision, sh, rev_num);
}

VLM_Exception VLM_SecurityHandlerSetEncryptMetadata(VLM_SecurityHandler sh, VLM_Bool encrypt_metadata) {
  return Serve(&SecurityHandler::SetEncryptMetadata, sh, encrypt_metadata);
}

VLM_Exception VLM_SecurityHandlerIsAES(VLM_SecurityHandler sh, VLM_Bool* result) {
  return Serve(result, &SecurityHandler::IsAes, sh);
}

VLM_Exception VLM_SecurityHandlerIsAESObj(VLM_SecurityHandler sh, VLM_Obj stream, VLM_Bool* result) {
  return Serve(result, &SecurityHandler::IsAesStream, sh, stream);
}

VLM_Exception VLM_SecurityHandlerIsRC4(VLM_SecurityHandler sh, VLM_Bool* result) {
  return Serve(result, &SecurityHandler::IsRc4, sh);
}

VLM_Exception VLM_SecurityHandlerIsUserPasswordRequired(VLM_SecurityHandler sh, VLM_Bool* result) {
  return Serve(result, &SecurityHandler::IsUserPasswordRequired, sh);
}

VLM_Exception VLM_SecurityHandlerIsMasterPasswordRequired(VLM_SecurityHandler sh, VLM_Bool* result) {
  return Serve(result, &SecurityHandler::IsOwnerPasswordRequired, sh);
}

VLM_Exception VLM_SecurityHandlerGetUserPassword(VLM_SecurityHandler sh, VLM_Bytes* result) {
  return Serve(result, &SecurityHandler::UserPassword, sh);
}

VLM_Exception VLM_SecurityHandlerGetMasterPassword(VLM_SecurityHandler sh, VLM_Bytes* result) {
  return Serve(result, &SecurityHandler::OwnerPassword, sh);
}

VLM_Exception VLM_SecurityHandlerChangeUserPasswordUString(VLM_SecurityHandler sh, VLM_UString password) {
  return Serve(&SecurityHandler::SetUserPassword, sh, password);
}

VLM_Exception VLM_SecurityHandlerChangeUserPasswordBuffer(VLM_SecurityHandler sh, VLM_Bytes password_buf) {
  return Serve(&SecurityHandler::SetUserPassword, sh, password_buf);
}

VLM_Exception VLM_SecurityHandlerChangeMasterPasswordUString(VLM_SecurityHandler sh, VLM_UString password) {
  return Serve(&SecurityHandler::SetOwnerPassword, sh, password);
}

VLM_Exception VLM_SecurityHandlerChangeMasterPasswordBuffer(VLM_SecurityHandler sh, VLM_Bytes password_buf) {
  return Serve(&SecurityHandler::SetOwnerPassword, sh, password_buf);
}

VLM_Exception VLM_SecurityHandlerInitPasswordUString(VLM_SecurityHandler sh, VLM_UString password) {
  return Serve(&SecurityHandler::OfferPassword, sh, password);
}

VLM_Exception VLM_SecurityHandlerInitPasswordBuffer(VLM_SecurityHandler sh, VLM_Bytes password_buf) {
  return Serve(&SecurityHandler::OfferPassword, sh, password_buf);
}

VLM_Exception VLM_PDFDocIsEncrypted(VLM_PDFDoc doc, VLM_Bool* result) {
  return Serve(
      result, [](Security& security) { return security.handler() != nullptr; }, doc);
}

VLM_Exception VLM_PDFDocInitSecurityHandler(VLM_PDFDoc doc, VLM_Bool* result) {
  return Serve(result, &Security::Initialize, doc);
}

VLM_Exception VLM_PDFDocInitStdSecurityHandlerUString(VLM_PDFDoc doc, VLM_UString password,
                                                      VLM_Bool* result) {
  return Serve(result, &Security::Unlock, doc, password);
}

VLM_Exception VLM_PDFDocInitStdSecurityHandlerBuffer(VLM_PDFDoc doc, VLM_Bytes password_buf,
                                                     VLM_Bool* result) {
  return Serve(result, &Security::Unlock, doc, password_buf);
}

VLM_Exception VLM_PDFDocGetSecurityHandler(VLM_PDFDoc doc, VLM_SecurityHandler* result) {
  return Serve(result, &Security::handler, doc);
}

VLM_Exception VLM_PDFDocSetSecurityHandler(VLM_PDFDoc doc, VLM_SecurityHandler no_own_handler) {
  return Serve(&Security::SetHandler, doc, no_own_handler);
}

VLM_Exception VLM_PDFDocRemoveSecurity(VLM_PDFDoc doc) {
  return VLM_PDFDocSetSecurityHandler(doc, nullptr);
}
