// The characters of glyph clusters, which MuPDF passes over when it draws XPS text.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "base/strings.h"

namespace corvex {

// A run of glyphs that stands for a run of characters as a whole, such as a ligature (XPS 5.1.5).
struct GlyphCluster {
  size_t glyphs = 1;
  std::u32string text;
};

// MuPDF gives each glyph of a cluster only the cluster's last character. These are the clusters of the
// Glyphs elements that have any, found by what MuPDF gives.
class XpsClusters {
 public:
  explicit XpsClusters(const std::vector<Bytes>& parts);

  // For glyphs that MuPDF gives these characters, one each: their clusters, or none when no element has
  // clusters and draws them. Where several elements draw the same, they take their turns.
  std::span<const GlyphCluster> Find(const std::u32string& characters);
  // Whether no element has clusters.
  bool empty() const { return m_elements.empty(); }

 private:
  struct Elements {
    std::vector<std::vector<GlyphCluster>> clusters;
    size_t next = 0;
  };

  void Read(std::u32string_view text, std::string_view indices);

  std::map<std::u32string, Elements> m_elements;
  size_t m_glyphs = 0;
};

}  // namespace corvex
