// How values of the flat interface become C++ values (Marshal<T>::From) and back (Marshal<T>::To).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/date.h"
#include "base/error.h"
#include "base/geometry.h"
#include "base/resource.h"
#include "corvex/types.h"

// Owns the items of a list result.
struct VLM_Vector_ {
  virtual ~VLM_Vector_() = default;
};

struct VLM_UString_ {
  std::string text;
};

namespace corvex {

template <class C>
concept FlatHandle = requires(C handle) {
  handle->vlm_opaque;
};

template <class C>
concept FlatList = requires(C list) {
  list.owner;
};

template <FlatHandle C>
HandleId IdOf(C handle) {
  return reinterpret_cast<HandleId>(handle);
}

// A handle for the error "Expected a Page handle": the text holds the name of its C type.
struct AnyHandle {
  template <FlatHandle C>
  AnyHandle(C handle) : id(IdOf(handle)), signature(__PRETTY_FUNCTION__) {}

  HandleId id;
  const char* signature;
};

[[noreturn]] void FailHandle(AnyHandle handle);
// What a handle names, alive and held for the rest of the call.
Resource& ResolveResource(AnyHandle handle);

template <class T>
T& Resolve(AnyHandle handle) {
  T* resource = dynamic_cast<T*>(&ResolveResource(handle));
  if (!resource) FailHandle(handle);
  return *resource;
}

// The same without its document's mutex, for the few calls that must not wait for it.
template <class T>
std::shared_ptr<T> ResolveUnlocked(AnyHandle handle) {
  auto resource = std::dynamic_pointer_cast<T>(FindResource(handle.id));
  if (!resource) FailHandle(handle);
  return resource;
}

template <class T>
const T& RequireRecord(const T* record) {
  Require(record, "A record or colour is needed where null was given");
  return *record;
}

double RequireFinite(double number);

// Gives a plain class a handle of its own. If the class works on documents, it has a Hold of its own.
template <class T>
struct Boxed final : Resource {
  explicit Boxed(T initial) : value(std::move(initial)) {}

  void Hold() const override {
    if constexpr (requires { value.Hold(); }) value.Hold();
  }

  T value;
};

// A class with no Marshal of its own is boxed: each result is a new handle, which the client destroys.
template <class T>
struct Marshal {
  static T& From(AnyHandle handle) { return Resolve<Boxed<T>>(handle).value; }

  template <FlatHandle C>
  static void To(C& out, T value) {
    out = reinterpret_cast<C>(std::make_shared<Boxed<T>>(std::move(value))->Give());
  }
};

// A record arrives by pointer.
template <class T, class C>
decltype(auto) FromFlat(const C& flat) {
  if constexpr (requires { Marshal<T>::From(flat); }) {
    return Marshal<T>::From(flat);
  } else {
    return Marshal<T>::From(RequireRecord(flat));
  }
}

template <class C, class T>
void ToFlat(C& out, T&& value) {
  Marshal<std::decay_t<T>>::To(out, std::forward<T>(value));
}

// A resource returned by reference or pointer is lent; one returned as a shared_ptr is the client's.
template <std::derived_from<Resource> T>
struct Marshal<T> {
  static T& From(AnyHandle handle) { return Resolve<T>(handle); }

  template <FlatHandle C>
  static void To(C& out, T& resource) {
    out = reinterpret_cast<C>(resource.Lend());
  }
};

template <class T>
requires std::is_class_v<T>
struct Marshal<T*> {
  static T* From(AnyHandle handle) {
    return handle.id ? &Marshal<std::remove_const_t<T>>::From(handle) : nullptr;
  }

  template <FlatHandle C>
  static void To(C& out, T* resource) {
    out = reinterpret_cast<C>(resource ? resource->Lend() : 0);
  }
};

template <class T>
struct Marshal<std::shared_ptr<T>> {
  static std::shared_ptr<T> From(AnyHandle handle) { return Resolve<T>(handle).template SharedAs<T>(); }

  template <FlatHandle C>
  static void To(C& out, const std::shared_ptr<T>& resource) {
    out = reinterpret_cast<C>(resource ? resource->Give() : 0);
  }
};

// Null as an argument; as a result, the null handle or a record of zeros.
template <class T>
struct Marshal<std::optional<T>> {
  template <class C>
  static std::optional<T> From(C flat) {
    if (!flat) return std::nullopt;
    return FromFlat<T>(flat);
  }

  template <class C>
  static void To(C& out, std::optional<T> value) {
    out = {};
    if (value) ToFlat(out, *std::move(value));
  }
};

template <class T>
requires std::is_arithmetic_v<T>
struct Marshal<T> {
  template <class C>
  requires std::is_arithmetic_v<C>
  static T From(C number) {
    static_assert(std::floating_point<T> == std::floating_point<C> &&
                  std::same_as<T, bool> == std::same_as<C, bool>);
    if constexpr (std::floating_point<T>) {
      RequireFinite(number);
    } else if constexpr (!std::same_as<T, C>) {
      Require(std::in_range<T>(number), "The number ", number, " is out of range");
    }
    return static_cast<T>(number);
  }

  template <class C>
  static void To(C& out, T number) {
    out = static_cast<C>(number);
  }
};

// An enumeration that names its last value `kLast` is checked against it.
template <class T>
requires std::is_enum_v<T>
struct Marshal<T> {
  static T From(int64_t code) {
    if constexpr (requires { T::kLast; }) {
      Require(code >= 0 && code <= static_cast<int64_t>(T::kLast), "The code ", code, " is not one of 0 to ",
              static_cast<int>(T::kLast));
    }
    return static_cast<T>(code);
  }

  template <std::integral C>
  static void To(C& out, T code) {
    out = static_cast<C>(code);
  }
};

template <>
struct Marshal<std::string_view> {
  static std::string_view From(const char* text);
  static std::string_view From(VLM_UString text);
  static std::string_view From(VLM_ByteString text) { return {text.data, text.size}; }
  static std::string_view From(VLM_OptionsText options) { return From(options.text); }
  static std::string_view From(VLM_Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.items), bytes.count};
  }

  template <class C>
  static void To(C& out, std::string_view text);
};

template <>
struct Marshal<std::string> {
  template <class C>
  static std::string From(C text) {
    return std::string(Marshal<std::string_view>::From(text));
  }

  static void To(const char*& out, std::string text);
  static void To(VLM_UString& out, std::string text);
  static void To(VLM_Bytes& out, std::string bytes);
};

template <>
struct Marshal<const char*> : Marshal<std::string> {};

template <class C>
void Marshal<std::string_view>::To(C& out, std::string_view text) {
  Marshal<std::string>::To(out, std::string(text));
}

template <class Items>
struct ListOwner final : VLM_Vector_ {
  Items items;
  std::vector<std::string> texts;  // What the items of a list of texts point to.
};

template <class T>
struct Marshal<std::vector<T>> {
  template <FlatList C>
  static std::vector<T> From(const C& list) {
    std::vector<T> values;
    values.reserve(list.count);
    for (size_t i = 0; i < list.count; ++i) values.push_back(FromFlat<T>(list.items[i]));
    return values;
  }

  template <FlatList C>
  static void To(C& out, std::vector<T> values) {
    auto owner = std::make_unique<ListOwner<std::vector<std::remove_cvref_t<decltype(*out.items)>>>>();
    if constexpr (std::same_as<C, VLM_TextList>) {
      owner->texts = std::move(values);
      for (std::string& text : owner->texts) {
        std::erase(text, '\0');
        owner->items.push_back(text.c_str());
      }
    } else {
      for (T& value : values) ToFlat(owner->items.emplace_back(), std::move(value));
    }
    out = {owner->items.data(), owner->items.size(), owner.release()};
  }
};

// A record that is used as it is.
template <class T>
struct MarshalAsItIs {
  static T From(const T& record) { return record; }
  static void To(T& out, const T& record) { out = record; }
};

// Declares the Marshal of a type that crosses the interface as a record.
#define CORVEX_MARSHAL_RECORD(Type, FlatType)         \
  template <>                                         \
  struct Marshal<Type> {                              \
    static Type From(const FlatType& record);         \
    static void To(FlatType& out, const Type& value); \
  }

// `To` leaves the object that a rectangle or date is attached to as it is.
CORVEX_MARSHAL_RECORD(Point, VLM_Point);
CORVEX_MARSHAL_RECORD(Quad, VLM_QuadPoint);
CORVEX_MARSHAL_RECORD(Rect, VLM_Rect);
CORVEX_MARSHAL_RECORD(Matrix, VLM_Matrix2D);
CORVEX_MARSHAL_RECORD(Date, VLM_Date);
CORVEX_MARSHAL_RECORD(Color, VLM_ColorPt);

}  // namespace corvex
