/*
 * Exposes timestamping settings and the outcome of trying them as flat functions on handles. Each
 * function hands its arguments to Serve or ServeDestroy and returns their VLM_Exception, while an
 * answer leaves through the result pointer. A configuration stands for a TimestampAuthority that
 * starts with a URL and is filled in by setters; testing it yields a TimestampResult, which has
 * getters and a destroy function of its own.
 */
#include "corvex/timestamp.h"
#include "sign/serve.h"
#include "sign/timestamp.h"

using namespace corvex;

VLM_Exception VLM_TimestampingConfigurationCreateFromURL(VLM_UString in_url,
                                                         VLM_TimestampingConfiguration* result) {
  // The lambda's parameter type is what in_url has to arrive as, a std::string, and the new
  // TimestampAuthority gets just its URL here. Its other members keep their initial values until a
  // setter writes them.
  return Serve(
      result, [](const std::string& url) { return TimestampAuthority{url}; }, in_url);
}

VLM_Exception VLM_TimestampingConfigurationSetTimestampAuthorityServerURL(VLM_TimestampingConfiguration self,
                                                                          VLM_UString in_url) {
  return Serve(Write<&TimestampAuthority::url>, self, in_url);
}

VLM_Exception VLM_TimestampingConfigurationSetTimestampAuthorityServerUsername(
    VLM_TimestampingConfiguration self, VLM_UString in_username) {
  return Serve(Write<&TimestampAuthority::user>, self, in_username);
}

VLM_Exception VLM_TimestampingConfigurationSetTimestampAuthorityServerPassword(
    VLM_TimestampingConfiguration self, VLM_UString in_password) {
  return Serve(Write<&TimestampAuthority::password>, self, in_password);
}

VLM_Exception VLM_TimestampingConfigurationSetUseNonce(VLM_TimestampingConfiguration self,
                                                       VLM_Bool in_use_nonce) {
  return Serve(Write<&TimestampAuthority::uses_nonce>, self, in_use_nonce);
}

VLM_Exception VLM_TimestampingConfigurationTestConfiguration(VLM_TimestampingConfiguration self,
                                                             VLM_VerificationOptions in_opts,
                                                             VLM_TimestampingResult* result) {
  // Test runs on the authority behind self with in_opts as its argument, so set the user, password
  // and nonce choice first if the server needs them.
  return Serve(result, &TimestampAuthority::Test, self, in_opts);
}

VLM_Exception VLM_TimestampingConfigurationDestroy(VLM_TimestampingConfiguration auto_dealloc_obj) {
  return ServeDestroy<TimestampAuthority>(auto_dealloc_obj);
}

VLM_Exception VLM_TimestampingResultGetStatus(VLM_TimestampingResult self, VLM_Bool* result) {
  return Serve(result, Read<TimestampResult, &TimestampResult::is_success>, self);
}

VLM_Exception VLM_TimestampingResultGetString(VLM_TimestampingResult self, VLM_UString* result) {
  return Serve(result, Read<TimestampResult, &TimestampResult::text>, self);
}

VLM_Exception VLM_TimestampingResultHasResponseVerificationResult(VLM_TimestampingResult self,
                                                                  VLM_Bool* result) {
  // Tells whether there is a verification to fetch with
  // VLM_TimestampingResultGetResponseVerificationResult, so ask this first.
  return Serve(result, Has<TimestampResult, &TimestampResult::verification>, self);
}

VLM_Exception VLM_TimestampingResultGetResponseVerificationResult(
    VLM_TimestampingResult self, VLM_EmbeddedTimestampVerificationResult* result) {
  return Serve(result, Read<TimestampResult, &TimestampResult::verification>, self);
}

VLM_Exception VLM_TimestampingResultGetData(VLM_TimestampingResult self, VLM_Bytes* result) {
  return Serve(result, Read<TimestampResult, &TimestampResult::data>, self);
}

VLM_Exception VLM_TimestampingResultDestroy(VLM_TimestampingResult auto_dealloc_obj) {
  return ServeDestroy<TimestampResult>(auto_dealloc_obj);
}
