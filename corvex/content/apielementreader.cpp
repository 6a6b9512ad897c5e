#include "base/iterator.h"
#include "content/clientreader.h"
#include "corvex/elementreader.h"

using namespace corvex;

// The record is answered back, with only the bytes that belong to the character.
template <>
struct corvex::Marshal<VLM_CharData> : MarshalAsItIs<VLM_CharData> {};

namespace {

void EnterGlyph(ClientReader& reader, VLM_CharData& character, const std::optional<Obj>& resources) {
  Require(character.bytes >= 0 && std::cmp_less_equal(character.bytes, character.char_data.count),
          "The count of bytes exceeds the character's data");
  character.char_data.count = character.bytes;
  reader.EnterGlyph(character.char_code, {RequireFinite(character.x), RequireFinite(character.y)}, resources);
}

Obj FindResourceNamed(const ClientReader& reader, const std::string& category, const std::string& name) {
  return reader.reader().FindResource(category.c_str(), name);
}

}  // namespace

VLM_Exception VLM_ElementReaderCreate(VLM_ElementReader* result) {
  return Serve(result, Make<ClientReader>);
}

VLM_Exception VLM_ElementReaderDestroy(VLM_ElementReader r) {
  return ServeDestroy<ClientReader>(r);
}

VLM_Exception VLM_ElementReaderBeginOnPage(VLM_ElementReader r, VLM_Page page, VLM_OCGContext ctx) {
  return Serve(&ClientReader::BeginOnPage, r, page, ctx);
}

VLM_Exception VLM_ElementReaderBegin(VLM_ElementReader r, VLM_Obj content_stream, VLM_Obj resource_dict,
                                     VLM_OCGContext ctx) {
  return Serve(&ClientReader::Begin, r, content_stream, resource_dict, ctx);
}

VLM_Exception VLM_ElementReaderAppendResource(VLM_ElementReader r, VLM_Obj res) {
  return Serve(&ClientReader::AddResources, r, res);
}

VLM_Exception VLM_ElementReaderNext(VLM_ElementReader r, VLM_Element* result) {
  return Serve(result, &ClientReader::Next, r);
}

VLM_Exception VLM_ElementReaderCurrent(VLM_ElementReader r, VLM_Element* result) {
  return Serve(result, &ClientReader::Current, r);
}

VLM_Exception VLM_ElementReaderFormBegin(VLM_ElementReader r) {
  return Serve(&ClientReader::EnterForm, r);
}

VLM_Exception VLM_ElementReaderPatternBegin(VLM_ElementReader r, VLM_Bool fill_pattern,
                                            VLM_Bool reset_ctm_tfm) {
  return Serve(&ClientReader::EnterPattern, r, fill_pattern, reset_ctm_tfm);
}

VLM_Exception VLM_ElementReaderType3FontBegin(VLM_ElementReader r, VLM_CharData* char_data,
                                              VLM_Obj resource_dict) {
  return Serve(EnterGlyph, r, char_data, resource_dict);
}

VLM_Exception VLM_ElementReaderEnd(VLM_ElementReader r, VLM_Bool* result) {
  return Serve(result, &ClientReader::End, r);
}

VLM_Exception VLM_ElementReaderGetChangesIterator(VLM_ElementReader r, VLM_Iterator* result) {
  return Serve(
      result, [](const ClientReader& reader) { return Iterate<int32_t>(reader.Changes().Codes()); }, r);
}

VLM_Exception VLM_ElementReaderIsChanged(VLM_ElementReader r, int32_t attrib, VLM_Bool* result) {
  return Serve(
      result, [](const ClientReader& reader, Attribute attribute) { return reader.Changes().Has(attribute); },
      r, attrib);
}

VLM_Exception VLM_ElementReaderClearChangeList(VLM_ElementReader r) {
  return Serve(&ClientReader::ClearChanges, r);
}

VLM_Exception VLM_ElementReaderGetFont(VLM_ElementReader r, const char* name, VLM_Obj* result) {
  return Serve(result, FindResourceNamed, r, "Font", name);
}

VLM_Exception VLM_ElementReaderGetXObject(VLM_ElementReader r, const char* name, VLM_Obj* result) {
  return Serve(result, FindResourceNamed, r, "XObject", name);
}

VLM_Exception VLM_ElementReaderGetShading(VLM_ElementReader r, const char* name, VLM_Obj* result) {
  return Serve(result, FindResourceNamed, r, "Shading", name);
}

VLM_Exception VLM_ElementReaderGetColorSpace(VLM_ElementReader r, const char* name, VLM_Obj* result) {
  return Serve(result, FindResourceNamed, r, "ColorSpace", name);
}

VLM_Exception VLM_ElementReaderGetPattern(VLM_ElementReader r, const char* name, VLM_Obj* result) {
  return Serve(result, FindResourceNamed, r, "Pattern", name);
}

VLM_Exception VLM_ElementReaderGetExtGState(VLM_ElementReader r, const char* name, VLM_Obj* result) {
  return Serve(result, FindResourceNamed, r, "ExtGState", name);
}
