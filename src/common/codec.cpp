/*
 * Reads message values into the plain types of the flat interface and words the errors for those
 * that do not fit. An ArgumentError gains its path piece by piece as it passes outwards through
 * the parts of a value. Handle texts without digits are noted while a request is decoded, so that
 * WordlessRefusal can trace the library's refusal of a null handle to one of them.
 * ForgetWordlessHandles has to run between requests, or old texts would be matched.
 */
#include "common/codec.h"

#include <cstdlib>

namespace velmora {

std::string_view TakeMemberName(std::string_view& names) {
  const std::string_view name = names.substr(0, names.find(','));
  // The 2 is for the comma and space: "x, y" loses 3 characters and leaves "y". The last name has
  // neither, so the count is capped at what is left.
  names.remove_prefix(std::min(name.size() + 2, names.size()));
  return name;
}

namespace {

std::string WithArticle(std::string noun) {
  return (noun.find_first_of("AEIOUaeiou") == 0 ? "an " : "a ") + noun;
}

// What a parameter of the reference's `kind` takes.
std::string Expectation(std::string_view kind) {
  if (kind == "integer" || kind == "number") return "a number";
  if (kind == "boolean") return "true or false";
  if (kind == "string" || kind == "JSON string") return "a text";
  if (kind == "ArrayBuffer") return "an ArrayBuffer";
  // Tested before the search for a brace, since "[Point {…}]" holds one as well and would pass for
  // a record.
  if (kind.starts_with("[")) return "an array";
  if (kind == "object") return "an object";
  if (kind.ends_with(" handle")) return WithArticle(std::string(kind));
  if (const size_t brace = kind.find(" {"); brace != kind.npos)
    return WithArticle(std::string(kind.substr(0, brace)) + " record");
  return "another value";
}

// A typed array comes in as a dictionary of its numbered elements, beside what else it shows.
bool IsTypedArray(const WorkerDictionary& dictionary) {
  size_t numbered = 0;
  for (const auto& [key, value] : dictionary.entries()) {
    numbered += !key.empty() && key.find_first_not_of("0123456789") == key.npos && value.is_number();
  }
  // Without gaps, n elements end at key n - 1. Keys 0 and 5 count as 2, and as there is no key 1,
  // that is a plain object.
  return numbered > 0 && dictionary.has("0") && dictionary.has(std::to_string(numbered - 1));
}

std::string Description(const WorkerVar& value) {
  // In bytes. A longer text is cut at 40, or up to three bytes earlier where a UTF-8 character
  // straddles that place.
  constexpr size_t kShown = 40;
  switch (value.type()) {
    case WorkerVarType::kUndefined: return "nothing";
    case WorkerVarType::kNull: return "null";
    case WorkerVarType::kBool: return value.as_bool() ? "true" : "false";
    case WorkerVarType::kInteger:
    case WorkerVarType::kNumber: return "the number " + value.Stringify();
    case WorkerVarType::kString: {
      const std::string& text = value.as_string();
      if (text.size() <= kShown) return "the text \"" + text + "\"";
      // Not within a character's UTF-8 bytes.
      size_t cut = kShown;
      while (cut > 0 && (text[cut] & 0xC0) == 0x80) --cut;
      return "the text \"" + text.substr(0, cut) + "…\"";
    }
    case WorkerVarType::kArray: return "an array of " + std::to_string(WorkerArray(value).size());
    case WorkerVarType::kDictionary:
      return IsTypedArray(WorkerDictionary(value))
                 ? "a typed array such as a Node Buffer, which must be sent as its ArrayBuffer"
                 : "an object";
    case WorkerVarType::kArrayBuffer:
      return "an ArrayBuffer of " + std::to_string(WorkerArrayBuffer(value).size()) + " bytes";
    case WorkerVarType::kJson: return "a JSON text";
  }
  return "a value";
}

}  // namespace

// m_rest is the message from ": expected" on, so Within and At can change the path without wording
// it again.
ArgumentError::ArgumentError(std::string_view path, std::string_view kind, const WorkerVar& given,
                             std::string_view check)
    : CheckFailure(std::string(path) + ": expected " + Expectation(kind) + ", got " + Description(given) +
                       " (" + std::string(check) + ")",
                   given),
      m_path(path),
      m_rest(std::string(what()).substr(path.size())) {}

ArgumentError::ArgumentError(std::string path, std::string rest, const CheckFailure& where)
    : CheckFailure(path + rest, where), m_path(std::move(path)), m_rest(std::move(rest)) {}

ArgumentError ArgumentError::Within(std::string_view outer) const {
  // An index joins without a dot: "x1" within "[2]" is "[2].x1", and that within "rects" is
  // "rects[2].x1".
  return ArgumentError(std::string(outer) + (m_path.starts_with("[") ? "" : ".") + m_path, m_rest, *this);
}

ArgumentError ArgumentError::At(std::string path) const {
  return ArgumentError(std::move(path), m_rest, *this);
}

ArgumentError ArgumentError::Of(std::string path, const WorkerVar& given, const CheckFailure& failure) {
  // Such an error keeps its words but loses its old path, so the new one has to be complete.
  if (const auto* named = dynamic_cast<const ArgumentError*>(&failure)) return named->At(std::move(path));
  // The conditions of the message value's readers, by the kind that each reads.
  static constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"is_number() || is_null() || is_undefined()", "number"},
      {"is_bool() || is_null() || is_undefined()", "boolean"},
      {"is_string()", "string"},
      {"is_array()", "[any]"},
      {"is_dictionary()", "object"},
      {"is_array_buffer()", "ArrayBuffer"},
  };
  const std::string_view check = failure.what();
  // A condition has to match to the letter. Otherwise the kind stays "any", and the message says
  // "another value".
  std::string_view kind = "any";
  for (const auto& [condition, its_kind] : kKinds) {
    if (check == condition) kind = its_kind;
  }
  return ArgumentError(path, kind, given, check);
}

namespace {

struct WordlessHandle {
  WorkerVar text;
  std::string kind;
};

// Per thread, so a refusal has to be looked up on the thread that decoded the request.
std::vector<WordlessHandle>& WordlessHandles() {
  thread_local std::vector<WordlessHandle> wordless;
  return wordless;
}

}  // namespace

int64_t DecodeHandle(const WorkerVar& value, std::string kind) {
  const std::string& text = value.as_string();
  char* end = nullptr;
  const int64_t handle = std::strtoll(text.c_str(), &end, 16);
  // With no digit to read, as in "null" or an empty text, strtoll leaves end at the start. "0"
  // gives the null handle too, but is not noted.
  if (end == text.c_str()) WordlessHandles().push_back({value, std::move(kind)});
  return handle;
}

void ForgetWordlessHandles() {
  WordlessHandles().clear();
}

std::optional<ArgumentError> WordlessRefusal(std::string_view refusal) {
  const WordlessHandle* refused = nullptr;
  for (const WordlessHandle& handle : WordlessHandles()) {
    // The library's words, as "Expected a handle of kind Annot, but got the null handle"; a colour is a
    // record to the library.
    const std::string_view kind = std::string_view(handle.kind).substr(0, handle.kind.rfind(" handle"));
    // The comma after the kind keeps one name from matching a longer one that begins with it.
    const std::string words = kind == "ColorPt"
                                  ? "A record or colour is needed where null was given"
                                  : "of kind " + std::string(kind) + ", but got the null handle";
    if (refusal.find(words) == refusal.npos) continue;
    // Of two of a kind, which one it was is not known.
    if (refused) return std::nullopt;
    refused = &handle;
  }
  if (!refused) return std::nullopt;
  // Named where the request holds it.
  return ArgumentError("", refused->kind, refused->text, "is_string() with hexadecimal digits");
}

int64_t DecodeInt64(const WorkerVar& value) {
  const double number = value.as_double();
  // The cast is undefined outside this range, and NaN fails both comparisons, so these give
  // INT64_MIN. Decode narrows the result for uint32_t: -1 becomes 4294967295.
  return number >= -0x1p63 && number < 0x1p63 ? static_cast<int64_t>(number) : INT64_MIN;
}

// Unlike the other integers, a size, count or position never wraps around.
size_t DecodeSize(const WorkerVar& value) {
  const double number = value.as_double();
  // The cast drops the fraction, so -0.5 still gives 0. Put as a negation, the test refuses NaN
  // too.
  if (!(number > -1 && number < 0x1p64)) throw std::out_of_range("A size, count or position is out of range");
  return static_cast<size_t>(number);
}

VLM_Bytes DecodeBytes(const WorkerVar& value) {
  const WorkerArrayBuffer buffer(value);
  return {buffer.data(), buffer.size(), nullptr};
}

VLM_ByteString DecodeByteString(const WorkerVar& value) {
  const std::string& text = value.as_string();
  // The length goes along, so U+0000 may stand within the text, unlike in DecodeCString.
  return {text.data(), static_cast<uint32_t>(text.size())};
}

const char* DecodeCString(const std::string& text) {
  if (text.find('\0') != text.npos)
    throw std::invalid_argument("A text holds U+0000, which a name, key, path or password cannot hold");
  return text.c_str();
}

WorkerVar EncodeBytes(VLM_Bytes bytes) {
  if (!bytes.owner) return WorkerArrayBuffer(bytes.items, bytes.count);
  // The shared pointer destroys the library's vector through owner when its last reference goes;
  // any earlier, items would dangle.
  return WorkerArrayBuffer({const_cast<uint8_t*>(bytes.items), bytes.count},
                           std::shared_ptr<void>(bytes.owner, VLM_VectorDestroy));
}

std::string FlatTypeName(std::string_view signature) {
  // The signature has to hold "VLM_". From "[T = VLM_Page_ *]" this leaves "Page_ *]", which is
  // cut to "Page" at the underscore; a record's name ends at the bracket or semicolon.
  signature.remove_prefix(signature.rfind("VLM_") + 4);
  return std::string(signature.substr(0, signature.find_first_of("_*;] ")));
}

}  // namespace velmora
