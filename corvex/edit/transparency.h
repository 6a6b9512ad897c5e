// Finds out where a page's content is transparent, and where pictures of those regions can be put into it.
#pragma once

#include <unordered_map>

#include "content/elementreader.h"

namespace corvex {

// Remembers the answers of MentionsTransparency.
class TransparencyIndex {
 public:
  bool Mentions(const Obj& obj);

 private:
  // The object keeps its identity from being used again.
  std::unordered_map<uintptr_t, std::pair<Obj, bool>> m_known;
};

// What is known of one element.
struct Sighting {
  // Around what it paints.
  Rect reach;
  // Within this, something drawn just before it would be shown unclipped and whatever the layers' states.
  Rect clearance;
  bool transparent = false;
  // A form without content, which is also how one reads that contains itself.
  bool hollow = false;
};

// A region that becomes a picture.
struct Patch {
  Rect box;
  // The element before which the picture goes. It shows all that comes earlier.
  size_t place = 0;
};

// One for each element, in the order of ElementReader::ForEach.
std::vector<Sighting> SurveyTransparency(const Page& page, double opaque_from, TransparencyIndex& index);
// They do not overlap, and are sorted by their place. Regions closer than `gap` are joined.
std::vector<Patch> PatchesFor(const std::vector<Sighting>& sightings, double gap);

}  // namespace corvex
