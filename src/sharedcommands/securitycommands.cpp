#include "corvex/security.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterSecurityCommands(CommandTable& table) {
  table.Add<VLM_SecurityHandlerCreate>("securityHandlerCreate", "crypt_type");
  table.Add<VLM_SecurityHandlerCreateFromEncCode>("securityHandlerCreateFromEncCode", "name", "key_len",
                                                  "enc_code");
  table.Add<VLM_SecurityHandlerCreateDefault>("securityHandlerCreateDefault");
  table.Add<VLM_VelmoraCustomSecurityHandlerCreate>("velmoraCustomSecurityHandlerCreate", "custom_id");
  table.Add<VLM_CorvexAddVelmoraCustomHandler>("corvexAddVelmoraCustomHandler", "custom_id");
  table.Add<VLM_SecurityHandlerDestroy>("SecurityHandler.destroy", "auto_dealloc_obj");

  table.Add<VLM_SecurityHandlerGetPermission>("SecurityHandler.getPermission", "sh", "p");
  table.Add<VLM_SecurityHandlerSetPermission>("SecurityHandler.setPermission", "sh", "perm", "value");
  table.Add<VLM_SecurityHandlerGetKeyLength>("SecurityHandler.getKeyLength", "sh");
  table.Add<VLM_SecurityHandlerGetEncryptionAlgorithmID>("SecurityHandler.getEncryptionAlgorithmID", "sh");
  table.Add<VLM_SecurityHandlerGetHandlerDocName>("SecurityHandler.getHandlerDocName", "sh");
  table.Add<VLM_SecurityHandlerIsModified>("SecurityHandler.isModified", "sh");
  table.Add<VLM_SecurityHandlerSetModified>("SecurityHandler.setModified", "sh", "is_modified");
  table.Add<VLM_SecurityHandlerGetRevisionNumber>("SecurityHandler.getRevisionNumber", "sh");
  table.Add<VLM_SecurityHandlerChangeRevisionNumber>("SecurityHandler.changeRevisionNumber", "sh", "rev_num");
  table.Add<VLM_SecurityHandlerSetEncryptMetadata>("SecurityHandler.setEncryptMetadata", "sh",
                                                   "encrypt_metadata");
  table.Add<VLM_SecurityHandlerIsAES>("SecurityHandler.isAES", "sh");
  table.Add<VLM_SecurityHandlerIsAESObj>("SecurityHandler.isAESObj", "sh", "stream");
  table.Add<VLM_SecurityHandlerIsRC4>("SecurityHandler.isRC4", "sh");

  table.Add<VLM_SecurityHandlerIsUserPasswordRequired>("SecurityHandler.isUserPasswordRequired", "sh");
  table.Add<VLM_SecurityHandlerIsMasterPasswordRequired>("SecurityHandler.isMasterPasswordRequired", "sh");
  table.Add<VLM_SecurityHandlerChangeUserPasswordUString>("SecurityHandler.changeUserPasswordUString", "sh",
                                                          "password");
  table.Add<VLM_SecurityHandlerChangeUserPasswordBuffer>("SecurityHandler.changeUserPasswordBuffer", "sh",
                                                         "password_buf");
  table.Add<VLM_SecurityHandlerChangeMasterPasswordUString>("SecurityHandler.changeMasterPasswordUString",
                                                            "sh", "password");
  table.Add<VLM_SecurityHandlerChangeMasterPasswordBuffer>("SecurityHandler.changeMasterPasswordBuffer", "sh",
                                                           "password_buf");
  table.Add<VLM_SecurityHandlerInitPasswordUString>("SecurityHandler.initPasswordUString", "sh", "password");
  table.Add<VLM_SecurityHandlerInitPasswordBuffer>("SecurityHandler.initPasswordBuffer", "sh",
                                                   "password_buf");

  table.Add<VLM_PDFDocIsEncrypted>("PDFDoc.isEncrypted", "doc");
  table.Add<VLM_PDFDocIsEncrypted>("SDFDoc.isEncrypted", "doc");
  table.Add<VLM_PDFDocInitSecurityHandler>("PDFDoc.initSecurityHandler", "doc");
  table.Add<VLM_PDFDocInitSecurityHandler>("SDFDoc.initSecurityHandler", "doc");
  table.Add<VLM_PDFDocInitStdSecurityHandlerUString>("PDFDoc.initStdSecurityHandlerUString", "doc",
                                                     "password");
  table.Add<VLM_PDFDocInitStdSecurityHandlerUString>("SDFDoc.initStdSecurityHandlerUString", "doc",
                                                     "password");
  table.Add<VLM_PDFDocInitStdSecurityHandlerBuffer>("PDFDoc.initStdSecurityHandlerBuffer", "doc",
                                                    "password_buf");
  table.Add<VLM_PDFDocGetSecurityHandler>("PDFDoc.getSecurityHandler", "doc");
  table.Add<VLM_PDFDocGetSecurityHandler>("SDFDoc.getSecurityHandler", "doc");
  table.Add<VLM_PDFDocSetSecurityHandler>("PDFDoc.setSecurityHandler", "doc", "no_own_handler");
  table.Add<VLM_PDFDocSetSecurityHandler>("SDFDoc.setSecurityHandler", "doc", "no_own_handler");
  table.Add<VLM_PDFDocRemoveSecurity>("PDFDoc.removeSecurity", "doc");
  table.Add<VLM_PDFDocRemoveSecurity>("SDFDoc.removeSecurity", "doc");
}

}  // namespace velmora
