// Moving contents between objects and keys.
#pragma once

#include "sdf/document.h"

namespace corvex {

// A copy of what an indirect object, or the trailer (number 0), holds itself.
class ObjectState {
 public:
  ObjectState(Document& document, int number);

  // The handles of the direct objects that it replaces end.
  void RestoreTo(int number) const;
  bool operator==(const ObjectState& other) const;

 private:
  Obj m_content;
  std::optional<Bytes> m_streamData;
};

// Every reference to the one then leads to what the other was.
void SwapObjects(Document& document, int first, int second);

// False, and no change, where the dictionary lacks `from` or already has `to`.
bool RenameEntry(const Obj& dict, const std::string& from, const std::string& to);

}  // namespace corvex
