#include "corvex/indirect.h"
#include "sdf/encoder.h"
#include "sdf/exchange.h"
#include "sdf/import.h"
#include "sdf/inspect.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

template <class Stored, class... Given>
Obj Create(Document& document, Given... given) {
  return document.NewIndirect(Stored{given...});
}

Obj CreateStream(Document& document, ByteView data, const FilterChain& chain) {
  const Obj stream = document.NewIndirect(Dict{});
  chain.Store(stream, data);
  return stream;
}

// A shallow copy keeps its references within one document, and loses them between two.
Obj ImportOne(Document& document, const Obj& source, bool deep) {
  Importer importer(document);
  if (!deep) {
    const auto is_other = [&](const Obj& obj) { return obj != source; };
    importer.ShareIf(is_other);
    importer.ExcludeIf(is_other);
  }
  return importer.Import(source);
}

Obj ImportMany(Document& document, const std::vector<Obj>& sources, const std::vector<Obj>& excluded) {
  Importer importer(document);
  for (const Obj& obj : excluded) importer.Exclude(obj);
  Array copies;
  for (const Obj& source : sources) copies.items.push_back(importer.Import(source));
  return document.NewDirect(copies);
}

}  // namespace

VLM_Exception VLM_SDFDocGetTrailer(VLM_SDFDoc doc, VLM_Obj* result) {
  return Serve(result, &Document::Trailer, doc);
}

VLM_Exception VLM_SDFDocGetObj(VLM_SDFDoc doc, size_t obj_num, VLM_Obj* result) {
  return Serve(
      result,
      [](Document& document, int number) {
        return document.Object(CheckedIndex(number, document.XRefSize(), "Object"));
      },
      doc, obj_num);
}

VLM_Exception VLM_SDFDocXRefSize(VLM_SDFDoc doc, uint32_t* result) {
  return Serve(result, &Document::XRefSize, doc);
}

VLM_Exception VLM_SDFDocClearMarks(VLM_SDFDoc doc) {
  return Serve([](Document& document) { document.Attached<Marks>().Clear(); }, doc);
}

VLM_Exception VLM_SDFDocSwap(VLM_SDFDoc doc, size_t obj_num1, size_t obj_num2) {
  return Serve(&SwapObjects, doc, obj_num1, obj_num2);
}

VLM_Exception VLM_SDFDocImportObj(VLM_SDFDoc doc, VLM_Obj obj, VLM_Bool deep_copy, VLM_Obj* result) {
  return Serve(result, &ImportOne, doc, obj, deep_copy);
}

VLM_Exception VLM_SDFDocImportObjsWithExcludeList(VLM_SDFDoc doc, VLM_ObjList obj_list,
                                                  VLM_ObjList exclude_list, VLM_Obj* result) {
  return Serve(result, &ImportMany, doc, obj_list, exclude_list);
}

VLM_Exception VLM_SDFDocApplyCustomQuery(VLM_SDFDoc doc, VLM_ByteString query, const char** result) {
  return Serve(result, &Query, doc, query);
}

VLM_Exception VLM_SDFDocCreateIndirectName(VLM_SDFDoc doc, const char* name, VLM_Obj* result) {
  return Serve(result, Create<Name, std::string_view>, doc, name);
}

VLM_Exception VLM_SDFDocCreateIndirectArray(VLM_SDFDoc doc, VLM_Obj* result) {
  return Serve(result, Create<Array>, doc);
}

VLM_Exception VLM_SDFDocCreateIndirectBool(VLM_SDFDoc doc, VLM_Bool value, VLM_Obj* result) {
  return Serve(result, Create<bool, bool>, doc, value);
}

VLM_Exception VLM_SDFDocCreateIndirectDict(VLM_SDFDoc doc, VLM_Obj* result) {
  return Serve(result, Create<Dict>, doc);
}

VLM_Exception VLM_SDFDocCreateIndirectNumber(VLM_SDFDoc doc, double value, VLM_Obj* result) {
  return Serve(result, Create<double, double>, doc, value);
}

VLM_Exception VLM_SDFDocCreateIndirectNull(VLM_SDFDoc doc, VLM_Obj* result) {
  return Serve(result, Create<std::nullptr_t>, doc);
}

VLM_Exception VLM_SDFDocCreateIndirectString(VLM_SDFDoc doc, VLM_Bytes buf_value, VLM_Obj* result) {
  return Serve(result, Create<String, ByteView>, doc, buf_value);
}

VLM_Exception VLM_SDFDocCreateIndirectStringFromUString(VLM_SDFDoc doc, VLM_UString str, VLM_Obj* result) {
  return Serve(result, Create<Text, std::string_view>, doc, str);
}

VLM_Exception VLM_SDFDocCreateIndirectStream(VLM_SDFDoc doc, VLM_Bytes data_buf, VLM_Filter filter_chain,
                                             VLM_Obj* result) {
  return Serve(result, &CreateStream, doc, data_buf, filter_chain);
}

VLM_Exception VLM_SDFDocCreateIndirectStreamFromFilter(VLM_SDFDoc doc, VLM_FilterReader data,
                                                       VLM_Filter filter_chain, VLM_Obj* result) {
  return Serve(
      result,
      [](Document& document, const FilterData& source, const FilterChain& chain) {
        return CreateStream(document, source.bytes, chain);
      },
      doc, data, filter_chain);
}
