// The creators of PDF/A checks that take their exceptions as a buffer of 32-bit codes.
#include <cstring>

#include "corvex/pdfa.h"
#include "sharedcommands/commandtable.h"

namespace velmora {
namespace {

template <auto Creator, class Source>
VLM_PDFACompliance Create(VLM_Bool convert, Source source, const char* password, int32_t conform,
                          VLM_Bytes exceptions, int32_t max_ref_objs, VLM_Bool first_stop) {
  // The buffer need not be aligned, and bytes that make no whole code are left out.
  std::vector<int32_t> codes(exceptions.count / sizeof(int32_t));
  if (!codes.empty()) std::memcpy(codes.data(), exceptions.items, codes.size() * sizeof(int32_t));
  return Common::Get(Creator, convert, source, password, conform,
                     VLM_IntList{codes.data(), codes.size(), nullptr}, max_ref_objs, first_stop);
}

}  // namespace

void RegisterPdfaCreatorCommands(CommandTable& table) {
  table.Add<Create<VLM_PDFAComplianceCreateFromBuffer, VLM_Bytes>>("pdfaComplianceCreateFromBuffer",
                                                                   "convert", "buf", "password", "conform",
                                                                   "excep", "max_ref_objs", "first_stop");
  table.Add<Create<VLM_PDFAComplianceCreateFromFile, VLM_UString>>("pdfaComplianceCreateFromFile", "convert",
                                                                   "file_path", "password", "conform",
                                                                   "excep", "max_ref_objs", "first_stop");
}

}  // namespace velmora
