/*
 * Answers questions about objects from the Obj itself and from the cross-reference row that MuPDF
 * keeps for its number. That row tells of the opened file, so the tests of offset, free and loaded
 * state also consult the document's set of changed numbers. Marks stands apart, with a table of
 * its own.
 */
#include "sdf/inspect.h"

#include <nlohmann/json.hpp>

#include "base/mupdf.h"
#include "sdf/options.h"

namespace corvex {
namespace {

using Json = nlohmann::json;

MuXrefRow XRefRow(const Obj& obj) {
  return MuXrefRowOf(obj.document().raw(), obj.number());
}

// Only the outermost object is expanded through its reference; inner ones become {"ref": n}, so a
// cycle such as Kids and Parent ends.
Json Describe(const Obj& obj) {
  const auto within = [](const Obj& inner) {
    return inner.IsIndirect() ? Json{{"ref", inner.number()}} : Describe(inner);
  };
  if (obj.IsBool()) return obj.AsBool();
  if (obj.IsNumber()) return obj.IsInteger() ? Json(obj.AsInt64()) : Json(obj.AsNumber());
  if (obj.IsName()) return "/" + obj.AsText();
  if (obj.IsString()) return obj.AsText();
  Json json = obj.IsArray() ? Json::array() : obj.HasKeys() ? Json::object() : Json();
  for (const Obj& item : obj.Items()) json.push_back(within(item));
  for (const auto& [key, value] : obj.Entries()) json[key] = within(value);
  return json;
}

}  // namespace

Obj FindEntry(const Obj& dict, const std::string& key) {
  Require(dict.HasKeys(), "The object is not a dictionary");
  // Null does not count as existing here, so only the scan below tells a null entry from an absent
  // key.
  if (Obj value = dict[key]; value.Exists()) return value;
  for (const auto& [name, value] : dict.Entries()) {
    if (name == key) return value;
  }
  return {};
}

int64_t FileOffset(const Obj& obj) {
  const MuXrefRow row = XRefRow(obj);
  return row.kind == MuXrefRow::Kind::kInFile && !obj.document().changed().contains(obj.number()) ? row.offset
                                                                                                  : 0;
}

// MuPDF also keeps an object that was made null as a free one.
bool IsFree(const Obj& obj) {
  const MuXrefRow::Kind kind = XRefRow(obj).kind;
  return obj.IsIndirect() && kind != MuXrefRow::Kind::kInFile && kind != MuXrefRow::Kind::kInStream &&
         !obj.document().changed().contains(obj.number());
}

bool IsLoaded(const Obj& obj) {
  return !obj.IsIndirect() || XRefRow(obj).object || obj.document().changed().contains(obj.number());
}

Bytes StoredStreamData(const Obj& stream) {
  const pdf_document* raw = stream.document().raw();
  // Looking up Length first has MuPDF parse the object, which is when it learns where the stream
  // begins.
  const int length = std::max(0, stream["Length"].AsInt());
  const MuXrefRow row = XRefRow(stream);
  if (!MuCryptOf(raw) || row.stream_data || !row.stream_offset) return stream.RawStreamData();
  // The null filter only limits the length, so the bytes come out still encrypted.
  return ReadAll(MuStream(Mu(fz_open_null_filter, MuFileOf(raw), length, row.stream_offset)).get());
}

Bytes ToSyntax(const Obj& obj) {
  if (!obj.IsStream()) return obj.Serialize();
  const Bytes data = obj.RawStreamData();
  // The length is set on a clone, which leaves the document unchanged.
  const Obj dict = obj.Clone();
  dict.Put("Length", data.size());
  return Concat(dict.Serialize(), "\nstream\n", data, "\nendstream");
}

std::string Query(Document& document, std::string_view query) {
  const Options options = Options::Parse(query);
  const int number = options["object"].Int();
  // Number 0 is never an object in use in a PDF, so it can stand for the trailer.
  Obj obj = number == 0 ? document.Trailer() : document.Object(number);
  for (const Options& step : options["path"].Items())
    obj = step.IsText() ? obj[step.Text()] : obj.At(step.Int());
  // Invalid UTF-8, as binary strings may hold, is replaced instead of making dump throw.
  return Describe(obj).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool Marks::IsMarked(const Obj& obj) const {
  const auto found = m_marked.find(obj.Identity());
  return found != m_marked.end() && std::ranges::count(found->second, obj) > 0;
}

void Marks::Set(const Obj& obj, bool mark) {
  std::vector<Obj>& marked = m_marked[obj.Identity()];
  // Erasing first keeps one entry per object however often it is marked. Unmarking can leave an
  // empty list, hence the count in IsMarked.
  std::erase(marked, obj);
  if (mark) marked.push_back(obj);
}

}  // namespace corvex
