#include "corvex/signaturefield.h"
#include "sharedcommands/commandtable.h"

namespace velmora {
namespace {

// A signature in a PDF file has one signer, and so at most one path.
WorkerArray GetCertPaths(const VLM_DigitalSignatureField* self) {
  const WorkerArray path(Encode(Common::Get(VLM_DigitalSignatureFieldGetCertPathFromCMS, self)));
  WorkerArray paths;
  if (path.size() > 0) paths.push_back(path);
  return paths;
}

}  // namespace

void RegisterCertificatePathCommands(CommandTable& table) {
  table.Add<GetCertPaths>("DigitalSignatureField.getCertPathsFromCMS", "self")
      .Replies("[[X509Certificate handle]]");
}

}  // namespace velmora
