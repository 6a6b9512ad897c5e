// Timestamp authorities and their answers.
#pragma once

#include "corvex/verification.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_TimestampingConfiguration);
VLM_DECLARE_HANDLE(VLM_TimestampingResult);

VLM_Exception VLM_TimestampingConfigurationCreateFromURL(VLM_UString in_url,
                                                         VLM_TimestampingConfiguration* result);
VLM_Exception VLM_TimestampingConfigurationSetTimestampAuthorityServerURL(VLM_TimestampingConfiguration self,
                                                                          VLM_UString in_url);
VLM_Exception VLM_TimestampingConfigurationSetTimestampAuthorityServerUsername(
    VLM_TimestampingConfiguration self, VLM_UString in_username);
VLM_Exception VLM_TimestampingConfigurationSetTimestampAuthorityServerPassword(
    VLM_TimestampingConfiguration self, VLM_UString in_password);
VLM_Exception VLM_TimestampingConfigurationSetUseNonce(VLM_TimestampingConfiguration self,
                                                       VLM_Bool in_use_nonce);
VLM_Exception VLM_TimestampingConfigurationTestConfiguration(VLM_TimestampingConfiguration self,
                                                             VLM_VerificationOptions in_opts,
                                                             VLM_TimestampingResult* result);
VLM_Exception VLM_TimestampingConfigurationDestroy(VLM_TimestampingConfiguration auto_dealloc_obj);

VLM_Exception VLM_TimestampingResultGetStatus(VLM_TimestampingResult self, VLM_Bool* result);
VLM_Exception VLM_TimestampingResultGetString(VLM_TimestampingResult self, VLM_UString* result);
VLM_Exception VLM_TimestampingResultHasResponseVerificationResult(VLM_TimestampingResult self,
                                                                  VLM_Bool* result);
VLM_Exception VLM_TimestampingResultGetResponseVerificationResult(
    VLM_TimestampingResult self, VLM_EmbeddedTimestampVerificationResult* result);
VLM_Exception VLM_TimestampingResultGetData(VLM_TimestampingResult self, VLM_Bytes* result);
VLM_Exception VLM_TimestampingResultDestroy(VLM_TimestampingResult auto_dealloc_obj);

VLM_END_DECLS
