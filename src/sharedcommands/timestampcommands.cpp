#include "corvex/timestamp.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterTimestampCommands(CommandTable& table) {
  table.Add<VLM_TimestampingConfigurationCreateFromURL>("timestampingConfigurationCreateFromURL", "in_url");
  table.Add<VLM_TimestampingConfigurationSetTimestampAuthorityServerURL>(
      "TimestampingConfiguration.setTimestampAuthorityServerURL", "self", "in_url");
  table.Add<VLM_TimestampingConfigurationSetTimestampAuthorityServerUsername>(
      "TimestampingConfiguration.setTimestampAuthorityServerUsername", "self", "in_username");
  table.Add<VLM_TimestampingConfigurationSetTimestampAuthorityServerPassword>(
      "TimestampingConfiguration.setTimestampAuthorityServerPassword", "self", "in_password");
  table.Add<VLM_TimestampingConfigurationSetUseNonce>("TimestampingConfiguration.setUseNonce", "self",
                                                      "in_use_nonce");
  table.Add<VLM_TimestampingConfigurationTestConfiguration>("TimestampingConfiguration.testConfiguration",
                                                            "self", "in_opts");
  table.Add<VLM_TimestampingConfigurationDestroy>("TimestampingConfiguration.destroy", "auto_dealloc_obj");

  table.Add<VLM_TimestampingResultGetStatus>("TimestampingResult.getStatus", "self");
  table.Add<VLM_TimestampingResultGetString>("TimestampingResult.getString", "self");
  table.Add<VLM_TimestampingResultHasResponseVerificationResult>(
      "TimestampingResult.hasResponseVerificationResult", "self");
  table.Add<VLM_TimestampingResultGetResponseVerificationResult>(
      "TimestampingResult.getResponseVerificationResult", "self");
  table.Add<VLM_TimestampingResultGetData>("TimestampingResult.getData", "self");
  table.Add<VLM_TimestampingResultDestroy>("TimestampingResult.destroy", "auto_dealloc_obj");
}

}  // namespace velmora
