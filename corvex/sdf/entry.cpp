/*
 * Walks a slash-separated key path down to the dictionary that holds its last key, then reads,
 * writes or erases that one entry; the flag and object entries are built on these three
 * operations.
 */
#include "sdf/entry.h"

namespace corvex {
namespace {

// The dictionary that holds the last key of `keys`, and that key.
std::pair<Obj, std::string> Descend(Obj dict, std::string_view keys, bool create) {
  // For "MK/CA" the loop steps into MK once and leaves CA as the key. Only Put asks for missing
  // dictionaries to be made.
  for (size_t slash; (slash = keys.find('/')) != keys.npos; keys.remove_prefix(slash + 1)) {
    const std::string key(keys.substr(0, slash));
    dict = create ? dict.EnsureDict(key) : dict[key];
  }
  return {std::move(dict), std::string(keys)};
}

}  // namespace

Obj EntryPath::Find(const Obj& owner) const {
  const auto [dict, key] = Descend(owner, keys, false);
  return dict[key];
}

void EntryPath::Put(const Obj& owner, const Value& value) const {
  const auto [dict, key] = Descend(owner, keys, true);
  dict.Put(key, value);
}

void EntryPath::Erase(const Obj& owner) const {
  const auto [dict, key] = Descend(owner, keys, false);
  dict.Erase(key);
}

bool FlagEntry::Get(const Obj& owner) const {
  // Bit 1 is the lowest: for bit 2, a value of 6 is shifted to 3, which gives true.
  return path.Find(owner).AsInt64() >> (bit - 1) & 1;
}

void FlagEntry::Set(const Obj& owner, bool value) const {
  const auto flags = static_cast<uint32_t>(path.Find(owner).AsInt64());
  const uint32_t mask = 1u << (bit - 1);
  path.Put(owner, value ? flags | mask : flags & ~mask);
}

Obj ObjEntry::Get(const Obj& owner) const {
  Obj value = path.Find(owner);
  return value ? value : Obj();
}

void ObjEntry::Set(const Obj& owner, const Type& value) const {
  // An optional that holds a nonexistent object erases the entry too.
  value && value->Exists() ? path.Put(owner, *value) : path.Erase(owner);
}

}  // namespace corvex
