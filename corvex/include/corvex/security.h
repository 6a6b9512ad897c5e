// Security handlers, and the encryption of documents.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_SecurityHandler);

VLM_Exception VLM_SecurityHandlerCreate(int32_t crypt_type, VLM_SecurityHandler* result);
VLM_Exception VLM_SecurityHandlerCreateFromEncCode(const char* name, int32_t key_len, int32_t enc_code,
                                                   VLM_SecurityHandler* result);
VLM_Exception VLM_SecurityHandlerCreateDefault(VLM_SecurityHandler* result);
VLM_Exception VLM_VelmoraCustomSecurityHandlerCreate(uint32_t custom_id, VLM_SecurityHandler* result);
VLM_Exception VLM_CorvexAddVelmoraCustomHandler(uint32_t custom_id);
VLM_Exception VLM_SecurityHandlerDestroy(VLM_SecurityHandler auto_dealloc_obj);

VLM_Exception VLM_SecurityHandlerGetPermission(VLM_SecurityHandler sh, int32_t p, VLM_Bool* result);
VLM_Exception VLM_SecurityHandlerSetPermission(VLM_SecurityHandler sh, int32_t perm, VLM_Bool value);
VLM_Exception VLM_SecurityHandlerGetKeyLength(VLM_SecurityHandler sh, int32_t* result);
VLM_Exception VLM_SecurityHandlerGetEncryptionAlgorithmID(VLM_SecurityHandler sh, int32_t* result);
VLM_Exception VLM_SecurityHandlerGetHandlerDocName(VLM_SecurityHandler sh, const char** result);
VLM_Exception VLM_SecurityHandlerIsModified(VLM_SecurityHandler sh, VLM_Bool* result);
VLM_Exception VLM_SecurityHandlerSetModified(VLM_SecurityHandler sh, VLM_Bool is_modified);
VLM_Exception VLM_SecurityHandlerGetRevisionNumber(VLM_SecurityHandler sh, int32_t* result);
VLM_Exception VLM_SecurityHandlerChangeRevisionNumber(VLM_SecurityHandler sh, int32_t rev_num);
VLM_Exception VLM_SecurityHandlerSetEncryptMetadata(VLM_SecurityHandler sh, VLM_Bool encrypt_metadata);
VLM_Exception VLM_SecurityHandlerIsAES(VLM_SecurityHandler sh, VLM_Bool* result);
VLM_Exception VLM_SecurityHandlerIsAESObj(VLM_SecurityHandler sh, VLM_Obj stream, VLM_Bool* result);
VLM_Exception VLM_SecurityHandlerIsRC4(VLM_SecurityHandler sh, VLM_Bool* result);

VLM_Exception VLM_SecurityHandlerIsUserPasswordRequired(VLM_SecurityHandler sh, VLM_Bool* result);
VLM_Exception VLM_SecurityHandlerIsMasterPasswordRequired(VLM_SecurityHandler sh, VLM_Bool* result);
VLM_Exception VLM_SecurityHandlerGetUserPassword(VLM_SecurityHandler sh, VLM_Bytes* result);
VLM_Exception VLM_SecurityHandlerGetMasterPassword(VLM_SecurityHandler sh, VLM_Bytes* result);
VLM_Exception VLM_SecurityHandlerChangeUserPasswordUString(VLM_SecurityHandler sh, VLM_UString password);
VLM_Exception VLM_SecurityHandlerChangeUserPasswordBuffer(VLM_SecurityHandler sh, VLM_Bytes password_buf);
VLM_Exception VLM_SecurityHandlerChangeMasterPasswordUString(VLM_SecurityHandler sh, VLM_UString password);
VLM_Exception VLM_SecurityHandlerChangeMasterPasswordBuffer(VLM_SecurityHandler sh, VLM_Bytes password_buf);
VLM_Exception VLM_SecurityHandlerInitPasswordUString(VLM_SecurityHandler sh, VLM_UString password);
VLM_Exception VLM_SecurityHandlerInitPasswordBuffer(VLM_SecurityHandler sh, VLM_Bytes password_buf);

VLM_Exception VLM_PDFDocIsEncrypted(VLM_PDFDoc doc, VLM_Bool* result);
VLM_Exception VLM_PDFDocInitSecurityHandler(VLM_PDFDoc doc, VLM_Bool* result);
VLM_Exception VLM_PDFDocInitStdSecurityHandlerUString(VLM_PDFDoc doc, VLM_UString password, VLM_Bool* result);
VLM_Exception VLM_PDFDocInitStdSecurityHandlerBuffer(VLM_PDFDoc doc, VLM_Bytes password_buf,
                                                     VLM_Bool* result);
VLM_Exception VLM_PDFDocGetSecurityHandler(VLM_PDFDoc doc, VLM_SecurityHandler* result);
VLM_Exception VLM_PDFDocSetSecurityHandler(VLM_PDFDoc doc, VLM_SecurityHandler no_own_handler);
VLM_Exception VLM_PDFDocRemoveSecurity(VLM_PDFDoc doc);

VLM_END_DECLS
