// What a client may ask about objects, beyond what the engine itself needs of Obj.
#pragma once

#include <unordered_map>

#include "sdf/document.h"

namespace corvex {

// Unlike Obj::operator[], it also finds an entry whose value is null.
Obj FindEntry(const Obj& dict, const std::string& key);

// Where the opened file has an indirect object; 0 for one that is direct, compressed or changed.
int64_t FileOffset(const Obj& obj);
// Whether the file has no object of that number.
bool IsFree(const Obj& obj);
// Whether it has been parsed; objects are when they are first used.
bool IsLoaded(const Obj& obj);
// The data as the opened file holds it, even if that is encrypted.
Bytes StoredStreamData(const Obj& stream);
// In PDF syntax, with the data of a stream.
Bytes ToSyntax(const Obj& obj);

// {"object": 3, "path": ["Kids", 0]} gives the object that it leads to as JSON; see docs/objects.md.
std::string Query(Document& document, std::string_view query);

// A flag on each object that is the client's to use, and is not saved.
class Marks final : public Attachment {
 public:
  bool IsMarked(const Obj& obj) const;
  void Set(const Obj& obj, bool mark);
  void Clear() { m_marked.clear(); }

 private:
  // Equal scalars may share their identity.
  std::unordered_map<uintptr_t, std::vector<Obj>> m_marked;
};

}  // namespace corvex
