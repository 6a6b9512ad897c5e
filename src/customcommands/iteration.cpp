#include "sharedcommands/commandtable.h"

namespace velmora {
namespace {

template <class Item>
WorkerVar CurrentAs(VLM_Iterator itr, VLM_ItemKind kind) {
  Item item{};
  Common::Check(VLM_IteratorCurrent(itr, kind, &item));
  return Encode(item);
}

WorkerVar Current(VLM_Iterator itr, const char* type_name) {
  const std::string_view type = type_name;
  if (type == "Int") return CurrentAs<int32_t>(itr, VLM_ITEM_INT);
  if (type == "Field") return CurrentAs<VLM_Field>(itr, VLM_ITEM_FIELD);
  if (type == "FDFField") return CurrentAs<VLM_FDFField>(itr, VLM_ITEM_FDF_FIELD);
  if (type == "DigitalSignatureField")
    return CurrentAs<VLM_DigitalSignatureField>(itr, VLM_ITEM_SIGNATURE_FIELD);
  if (type == "CharData") return CurrentAs<VLM_CharData>(itr, VLM_ITEM_CHAR_DATA);
  return CurrentAs<VLM_Obj>(itr, VLM_ITEM_HANDLE);
}

}  // namespace

void RegisterIterationCommands(CommandTable& table) {
  table.Add<Current>("Iterator.current", "itr", "type");
}

}  // namespace velmora
