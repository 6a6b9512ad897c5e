#include "convert/import/xpsclusters.h"

#include <charconv>
#include <functional>

#include "base/error.h"
#include "base/xml.h"

namespace corvex {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// A cluster may claim a thousand glyphs for one character of the indices.
constexpr size_t kMaxGlyphs = size_t{1} << 22;
constexpr std::string_view kWord = "Indices", kWideWord{"I\0n\0d\0i\0c\0e\0s\0", 14};

size_t TakeCount(std::string_view& text) {
  size_t count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  text.remove_prefix(end - text.data());
  return error == std::errc() ? count : 0;
}

// "(characters:glyphs)" in front of the first glyph of a cluster; either count may be left out for 1.
GlyphCluster TakeMapping(std::string_view& indices) {
  GlyphCluster cluster{.text = U" "};
  if (!indices.starts_with('(')) return cluster;
  indices.remove_prefix(1);
  const size_t characters = TakeCount(indices);
  if (indices.starts_with(':')) {
    indices.remove_prefix(1);
    cluster.glyphs = std::max<size_t>(TakeCount(indices), 1);
  }
  if (indices.starts_with(')')) indices.remove_prefix(1);
  cluster.text.resize(std::max<size_t>(characters, 1));
  return cluster;
}

// Whether a value of Indices may map a cluster, found by text: the tree of a part costs several times its
// size, and few parts have clusters.
bool MayHaveClusters(std::string_view part) {
  if (part.find(kWideWord) != part.npos) return true;
  for (size_t at = 0; (at = part.find(kWord, at)) != part.npos;) {
    const size_t quote = part.find_first_of("\"'", at + kWord.size());
    if (quote == part.npos) return false;
    const size_t close = std::min(part.find(part[quote], quote + 1), part.size());
    if (part.substr(quote + 1, close - quote - 1).find_first_of("(&") != part.npos) return true;
    at = close;
  }
  return false;
}

void Visit(const XmlNode& node, const std::function<void(const XmlNode&)>& visit) {
  visit(node);
  for (const XmlNode& child : node.children) Visit(child, visit);
}

}  // namespace

XpsClusters::XpsClusters(const std::vector<Bytes>& parts) {
  for (const Bytes& part : parts) {
    if (!MayHaveClusters(part)) continue;
    try {
      Visit(XmlNode::Parse(part), [this](const XmlNode& node) {
        const std::optional<std::string> indices = node.Get("Indices");
        if (node.LocalName() == "Glyphs" && indices && indices->find('(') != indices->npos)
          Read(DecodeUtf8(node.Get("UnicodeString").value_or("")), *indices);
      });
    } catch (const Error&) {
      // MuPDF reads malformed markup too; its text then stays as MuPDF gives it.
    }
  }
}

// Goes through the element as MuPDF does: a cluster at a time, a glyph's indices up to the next ";".
void XpsClusters::Read(std::u32string_view text, std::string_view indices) {
  if (text.starts_with(U"{}")) text.remove_prefix(2);
  std::u32string given;
  std::vector<GlyphCluster> clusters;
  bool is_clustered = false;
  while ((!text.empty() || !indices.empty()) && m_glyphs + given.size() <= kMaxGlyphs) {
    GlyphCluster cluster = TakeMapping(indices);
    is_clustered |= cluster.glyphs > 1 || cluster.text.size() > 1;
    cluster.text = text.substr(0, cluster.text.size());
    text.remove_prefix(cluster.text.size());
    given.append(cluster.glyphs, cluster.text.empty() ? kReplacement : cluster.text.back());
    for (size_t glyph = 0; glyph < cluster.glyphs; ++glyph) {
      const size_t end = indices.find(';');
      indices.remove_prefix(end == indices.npos ? indices.size() : end + 1);
    }
    clusters.push_back(std::move(cluster));
  }
  if (!is_clustered || m_glyphs + given.size() > kMaxGlyphs) return;
  m_glyphs += given.size();
  m_elements[given].clusters.push_back(std::move(clusters));
}

std::span<const GlyphCluster> XpsClusters::Find(const std::u32string& characters) {
  const auto found = m_elements.find(characters);
  if (found == m_elements.end()) return {};
  Elements& elements = found->second;
  return elements.clusters[elements.next++ % elements.clusters.size()];
}

}  // namespace corvex
