// A dictionary entry, described once; its getter and setter follow from that.
//
//   constexpr Entry<double> kLeaderLength{"LL", 0.0};
//   constexpr TextEntry kCaption{"MK/CA"};
//   constexpr EnumEntry<Cap, 2> kCaptionPosition{"CP", {"Inline", "Top"}};
//   constexpr FlagEntry kHidden{"F", 2};
#pragma once

#include "base/date.h"
#include "base/error.h"
#include "sdf/obj.h"

namespace corvex {

// A key, or keys with slashes between them for an entry of a dictionary within.
struct EntryPath {
  constexpr EntryPath(const char* path) : keys(path) {}

  Obj Find(const Obj& owner) const;
  // Makes the dictionaries on the way.
  void Put(const Obj& owner, const Value& value) const;
  void Erase(const Obj& owner) const;

  std::string_view keys;
};

// For bool, int, double, Rect and Matrix.
template <class T>
struct Entry {
  using Type = T;

  T Get(const Obj& owner) const {
    const Obj value = path.Find(owner);
    if constexpr (std::same_as<T, bool>) return value.AsBool(fallback);
    if constexpr (std::same_as<T, int>) return value.AsInt(fallback);
    if constexpr (std::same_as<T, double>) return value.AsNumber(fallback);
    if constexpr (std::same_as<T, Rect>) return value.AsRect(fallback);
    if constexpr (std::same_as<T, Matrix>) return value.AsMatrix();
  }
  void Set(const Obj& owner, const T& value) const { path.Put(owner, value); }

  EntryPath path;
  T fallback{};
};

// `Stored` is Text, Name or String.
template <class Stored>
struct CharactersEntry {
  using Type = std::string;

  std::string Get(const Obj& owner) const {
    const Obj value = path.Find(owner);
    if (!value) return fallback;
    return std::same_as<Stored, String> ? value.AsBytes() : value.AsText();
  }
  void Set(const Obj& owner, std::string_view value) const { path.Put(owner, Stored(value)); }

  EntryPath path;
  const char* fallback = "";
};
using TextEntry = CharactersEntry<Text>;
using NameEntry = CharactersEntry<Name>;
using StringEntry = CharactersEntry<String>;

// A name that stands for the value of `E` at its place in `names`.
template <class E, size_t N>
struct EnumEntry {
  using Type = E;

  E Get(const Obj& owner) const { return Read(path.Find(owner)); }
  void Set(const Obj& owner, E value) const { path.Put(owner, Write(value)); }

  E Read(const Obj& name) const {
    if (!name) return fallback;
    const auto found = std::ranges::find(names, name.AsText());
    return found == names.end() ? unknown : static_cast<E>(found - names.begin());
  }
  Name Write(E value) const {
    const auto code = static_cast<int>(value);
    Require(code >= 0 && code < int{N}, "The code ", code, " is not one of 0 to ", N - 1);
    return Name(names[code]);
  }

  EntryPath path;
  std::array<std::string_view, N> names;
  E fallback{};
  E unknown = fallback;
};

// One bit of an integer, counted from 1 as the standard does.
struct FlagEntry {
  using Type = bool;

  bool Get(const Obj& owner) const;
  void Set(const Obj& owner, bool value) const;

  EntryPath path;
  int bit;
};

struct DateEntry {
  using Type = Date;

  Date Get(const Obj& owner) const { return Date::Parse(path.Find(owner).AsText()); }
  void Set(const Obj& owner, const Date& date) const { path.Put(owner, String(date.ToPdf())); }

  EntryPath path;
};

// Any object. Setting none erases the entry.
struct ObjEntry {
  using Type = std::optional<Obj>;

  Obj Get(const Obj& owner) const;
  void Set(const Obj& owner, const Type& value) const;

  EntryPath path;
};

}  // namespace corvex
