// Checks a file against ISO 19005, and converts it.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "base/strings.h"
#include "structure/pdfa/level.h"

namespace corvex {
class Options;
}

namespace corvex::pdfa {

struct Settings {
  static Settings From(const Options& options);

  // None for the level that the file claims, or else 2b.
  Level level = Level::kNone;
  Bytes password;
  // The codes of rules that are neither reported nor mended.
  std::set<int> exceptions;
  // For each code; 0 or less for no limit.
  int max_objects = 0;
  bool stops_at_first = false;
  // Of the pictures that take the place of transparency.
  int dpi = 150;
};

// The numbers of the objects at fault, by the code of the rule.
using Faults = std::map<int, std::vector<int>>;

// A file and its faults. After a conversion these are the converted file and the faults that it still has.
class Compliance {
 public:
  Compliance(bool converts, Bytes file, const Settings& settings);

  size_t ErrorCount() const { return m_faults.size(); }
  int ErrorAt(int index) const;
  // 0 for a code that was not found.
  size_t ObjectCount(int code) const;
  int ObjectAt(int code, int index) const;

  Bytes Save(bool linearized) const;

 private:
  Bytes m_file;
  Level m_level;
  Faults m_faults;
};

// Empty for a code that no rule has.
std::string MessageOf(int code);

// Whether the bytes conform to the level of part 1 or 2 that they claim.
bool IsEmbeddable(ByteView file, int depth);

}  // namespace corvex::pdfa
