// Message values to the flat interface's types (Decoded<T>) and back (Encode).
#pragma once

#include <concepts>
#include <optional>
#include <string_view>
#include <vector>

#include "common/colorblocks.h"
#include "common/handlestring.h"
#include "common/holders.h"
#include "workervar/workervar.h"

namespace velmora {

template <class T>
concept Handle = requires(T handle) {
  handle->vlm_opaque;
};

template <class T>
concept List = requires(T list) {
  list.owner;
};

template <class T>
struct RecordOf;

template <class T>
concept Record = requires {
  RecordOf<T>::kMembers;
};

// A record is a dictionary keyed by its members' names. Name them all, in order.
#define PAGEWRIGHT_RECORD(Type, ...)                           \
  template <>                                                  \
  struct RecordOf<Type> {                                      \
    static constexpr std::string_view kMembers = #__VA_ARGS__; \
    static auto Tie(Type& whole_record) {                      \
      auto& [__VA_ARGS__] = whole_record;                      \
      return std::tie(__VA_ARGS__);                            \
    }                                                          \
  }

PAGEWRIGHT_RECORD(VLM_Point, x, y);
PAGEWRIGHT_RECORD(VLM_QuadPoint, p1x, p1y, p2x, p2y, p3x, p3y, p4x, p4y);
PAGEWRIGHT_RECORD(VLM_Rect, x1, y1, x2, y2, mp_rect);
PAGEWRIGHT_RECORD(VLM_Matrix2D, m_a, m_b, m_c, m_d, m_h, m_v);
PAGEWRIGHT_RECORD(VLM_Date, year, month, day, hour, minute, second, UT, UT_hour, UT_minutes, mp_obj);
PAGEWRIGHT_RECORD(VLM_Field, leaf_node, builder);
PAGEWRIGHT_RECORD(VLM_FDFField, mp_leaf_node, mp_root_array);
PAGEWRIGHT_RECORD(VLM_DigitalSignatureField, mp_field_dict_obj);
PAGEWRIGHT_RECORD(VLM_SElement, obj, k);
PAGEWRIGHT_RECORD(VLM_CharData, char_code, x, y, char_data, bytes);

// Takes the first name off "a, b, c".
std::string_view TakeMemberName(std::string_view& names);

// A value that its parameter cannot take, in the caller's words, with the check that failed at the end:
//   page_number: expected a number, got the text "1" (is_number() || is_null() || is_undefined())
class ArgumentError : public CheckFailure {
 public:
  // `kind` as the command reference spells it.
  ArgumentError(std::string_view path, std::string_view kind, const WorkerVar& given, std::string_view check);
  // The same error one level further out, so that a record's member is named after its record.
  ArgumentError Within(std::string_view outer) const;
  // The same error of the value at `path`, which names it whole.
  ArgumentError At(std::string path) const;
  // A failed check of `given` at `path`, in the same words; the check's condition says what was expected.
  static ArgumentError Of(std::string path, const WorkerVar& given, const CheckFailure& failure);

 private:
  ArgumentError(std::string path, std::string rest, const CheckFailure& where);

  std::string m_path, m_rest;
};

template <class T>
std::string KindOf();
template <class T>
T Decode(const WorkerVar& value);

// Decodes a part of a larger value; a failure names the part.
template <class T>
T DecodePart(const WorkerVar& value, std::string_view name) {
  try {
    return Decode<T>(value);
  } catch (const ArgumentError& inner) {
    throw inner.Within(name);
  } catch (const CheckFailure& failure) {
    throw ArgumentError(name, KindOf<T>(), value, failure.what());
  }
}

// Calls visit(name, member) for each member.
template <Record T, class Visit>
void ForEachMember(T& record, Visit visit) {
  std::string_view names = RecordOf<T>::kMembers;
  std::apply([&](auto&... member) { (visit(TakeMemberName(names), member), ...); }, RecordOf<T>::Tie(record));
}

// A handle's text, read as ParseHexPointer reads it: one without digits is the null handle. Such texts are
// noted, with the kind of handle, so that where a command refuses the null handle, the error names the text
// it was given.
int64_t DecodeHandle(const WorkerVar& value, std::string kind);
// Forgets the texts of the last request.
void ForgetWordlessHandles();
// Where the library refused the null handle, and one text of the request was read as it, the error of that
// text.
std::optional<ArgumentError> WordlessRefusal(std::string_view refusal);
int64_t DecodeInt64(const WorkerVar& value);
size_t DecodeSize(const WorkerVar& value);
VLM_Bytes DecodeBytes(const WorkerVar& value);
VLM_ByteString DecodeByteString(const WorkerVar& value);
// A C string ends at its first U+0000, so a text that holds one is refused rather than cut.
const char* DecodeCString(const std::string& text);
inline const char* DecodeCString(const WorkerVar& value) {
  return DecodeCString(value.as_string());
}

// The kinds that need no storage of their own. Texts and bytes point into `value`.
template <class T>
T Decode(const WorkerVar& value) {
  if constexpr (Handle<T>) {
    return reinterpret_cast<T>(DecodeHandle(value, KindOf<T>()));
  } else if constexpr (std::same_as<T, bool>) {
    return value.as_bool();
  } else if constexpr (std::same_as<T, double>) {
    return value.as_double();
  } else if constexpr (std::same_as<T, size_t>) {
    return DecodeSize(value);
  } else if constexpr (std::same_as<T, uint32_t> || std::same_as<T, int64_t>) {
    return static_cast<T>(DecodeInt64(value));
  } else if constexpr (std::integral<T>) {
    return static_cast<T>(value.as_int());
  } else if constexpr (std::same_as<T, const char*>) {
    return DecodeCString(value);
  } else if constexpr (std::same_as<T, VLM_Bytes>) {
    return DecodeBytes(value);
  } else if constexpr (std::same_as<T, VLM_ByteString>) {
    return DecodeByteString(value);
  } else if constexpr (std::same_as<T, VLM_OptionsText>) {
    return {DecodeCString(value), 0};
  } else if constexpr (std::same_as<T, const VLM_ColorPt*> || std::same_as<T, VLM_ColorPt*>) {
    return Common::FindColorBlock(DecodeHandle(value, KindOf<T>()));
  } else if constexpr (std::derived_from<T, WorkerVar>) {
    return T(value);
  } else {
    static_assert(Record<T>, "No message value gives this type; is there one key too many?");
    const WorkerDictionary members(value);
    T record{};
    ForEachMember(record, [&]<class Member>(std::string_view name, Member& member) {
      member = DecodePart<Member>(members.get(name), name);
    });
    return record;
  }
}

// An argument of any kind, with the storage that it needs for the length of a call.
template <class T>
struct Decoded {
  explicit Decoded(const WorkerVar& value) : plain(Decode<T>(value)) {}
  T get() { return plain; }

  T plain;
};

template <>
struct Decoded<VLM_UString> {
  explicit Decoded(const WorkerVar& value) : text(Common::MakeUString(value.as_string())) {}
  VLM_UString get() { return text; }

  Common::UStringHolder text;
};

template <class T>
requires Record<std::remove_const_t<T>>
struct Decoded<T*> {
  explicit Decoded(const WorkerVar& value) : given(!value.is_null()) {
    if (given) record = Decode<decltype(record)>(value);
  }
  T* get() { return given ? &record : nullptr; }

  bool given;
  std::remove_const_t<T> record{};
};

template <List T>
requires(!std::same_as<T, VLM_Bytes>) struct Decoded<T> {
  using Item = std::remove_cvref_t<decltype(*T::items)>;

  explicit Decoded(const WorkerVar& value) {
    for (const WorkerVar& element : WorkerArray(value))
      items.push_back(DecodePart<Item>(element, "[" + std::to_string(items.size()) + "]"));
  }
  T get() { return {items.data(), items.size(), nullptr}; }

  std::vector<Item> items;
};

// Bytes that the library hands over are taken without a copy.
WorkerVar EncodeBytes(VLM_Bytes bytes);

// Takes over what the result owns: a string or list is destroyed, a colour becomes the client's block.
template <class T>
WorkerVar Encode(T result) {
  if constexpr (Handle<T>) {
    return ToHexString(reinterpret_cast<uint64_t>(result));
  } else if constexpr (std::same_as<T, const char*>) {
    return result ? result : "";
  } else if constexpr (std::same_as<T, VLM_UString>) {
    return Common::OwnedUString(result);
  } else if constexpr (std::same_as<T, VLM_Bytes>) {
    return EncodeBytes(result);
  } else if constexpr (std::same_as<T, VLM_ColorPt>) {
    return ToHexString(Common::AddColorBlock(result));
  } else if constexpr (List<T>) {
    const Common::VectorHolder owner(result.owner);
    WorkerArray items;
    items.reserve(result.count);
    for (size_t i = 0; i < result.count; ++i) items.push_back(Encode(result.items[i]));
    return items;
  } else if constexpr (Record<T>) {
    WorkerDictionary members;
    ForEachMember(
        result, [&](std::string_view name, auto member) { members.set(std::string(name), Encode(member)); });
    return members;
  } else {
    return result;
  }
}

// "Page" from a function signature that mentions VLM_Page_ last.
std::string FlatTypeName(std::string_view signature);

// The kind of T as the command reference spells it.
template <class T>
std::string KindOf() {
  using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
  if constexpr (Handle<T>) {
    return FlatTypeName(__PRETTY_FUNCTION__) + " handle";
  } else if constexpr (std::same_as<Pointee, VLM_ColorPt>) {
    return "ColorPt handle";
  } else if constexpr (std::same_as<T, const char*> || std::same_as<T, VLM_UString> ||
                       std::same_as<T, VLM_ByteString> || std::same_as<T, std::string>) {
    return "string";
  } else if constexpr (std::same_as<T, VLM_OptionsText>) {
    return "JSON string";
  } else if constexpr (std::same_as<T, VLM_Bytes> || std::same_as<T, WorkerArrayBuffer>) {
    return "ArrayBuffer";
  } else if constexpr (List<T>) {
    return "[" + KindOf<std::remove_cvref_t<decltype(*T::items)>>() + "]";
  } else if constexpr (Record<Pointee>) {
    std::string members;
    Pointee record{};
    ForEachMember(record, [&]<class Member>(std::string_view name, Member&) {
      members += (members.empty() ? "" : ", ") + std::string(name) + ": " + KindOf<Member>();
    });
    return FlatTypeName(__PRETTY_FUNCTION__) + " {" + members + "}";
  } else if constexpr (std::is_arithmetic_v<T>) {
    return std::same_as<T, bool> ? "boolean" : std::integral<T> ? "integer" : "number";
  } else {
    return std::same_as<T, WorkerArray> ? "array" : std::same_as<T, WorkerDictionary> ? "object" : "any";
  }
}

}  // namespace velmora
