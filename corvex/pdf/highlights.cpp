/*
 * Keeps highlights sorted by page, index and length, converts them to and from XML, and walks
 * through them. Add relies on that order to find duplicates, and HasNext relies on it to end the
 * walk at the first page out of range. A change of the set moves the position to SIZE_MAX, where
 * there is no current highlight.
 */
#include "pdf/highlights.h"

#include <charconv>
#include <cmath>

#include "base/marshal.h"
#include "base/xml.h"

namespace corvex {
namespace {

// Both the sort key and the identity of a highlight. The quads are left out, so the same range
// with other quads counts as a duplicate unless its length is 0.
auto RangeOf(const Highlight& highlight) {
  return std::tuple(highlight.page, highlight.index, highlight.length);
}

template <class Number>
Number Attribute(const XmlNode& node, const std::string& name) {
  // A missing attribute reads as 0. That is valid for an index, a length or a coordinate, but a
  // missing page is refused later, since pages count from 1.
  const std::string text = node.Get(name).value_or("0");
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up, so "12px" is refused. from_chars also accepts "inf" and "nan"
  // for a double, hence the test for a finite number.
  Require(error == std::errc() && end == text.data() + text.size() && std::isfinite(number), "The \"", name,
          "\" of a highlight is not a number");
  return number;
}

Highlight ParseHighlight(const XmlNode& node) {
  Highlight highlight{Attribute<int>(node, "page"), Attribute<int>(node, "index"),
                      Attribute<int>(node, "length")};
  Require(highlight.page >= 1 && highlight.index >= 0 && highlight.length >= 0,
          "A highlight needs a page from 1 on, and a range that is not negative");
  for (const XmlNode* quad : node.Elements("quad")) {
    for (int number = 1; Point & corner : highlight.quads.emplace_back().corners) {
      corner = {Attribute<double>(*quad, Concat('x', number)), Attribute<double>(*quad, Concat('y', number))};
      ++number;
    }
  }
  return highlight;
}

}  // namespace

std::vector<Highlight> Highlights::Parse(std::string_view text) {
  const XmlNode root = XmlNode::Parse(text);
  Require(root.LocalName() == "highlights", "The text is not a set of highlights");
  std::vector<Highlight> highlights;
  for (const XmlNode* node : root.Elements("highlight")) highlights.push_back(ParseHighlight(*node));
  return highlights;
}

std::string Highlights::ToText() const {
  XmlNode root{"highlights"};
  for (const Highlight& highlight : m_items) {
    XmlNode& node = root.Add("highlight").Set("page", Concat(highlight.page));
    node.Set("index", Concat(highlight.index)).Set("length", Concat(highlight.length));
    for (const Quad& quad : highlight.quads) {
      XmlNode& corners = node.Add("quad");
      for (int number = 1; const Point corner : quad.corners) {
        corners.Set(Concat('x', number), Concat(corner.x)).Set(Concat('y', number), Concat(corner.y));
        ++number;
      }
    }
  }
  return root.SerializeDocument();
}

void Highlights::Add(Highlight highlight) {
  MoveTo(SIZE_MAX);
  const auto [first, last] = std::ranges::equal_range(m_items, RangeOf(highlight), {}, RangeOf);
  // Those without a range are told apart by their quads alone.
  if (first == last || highlight.length == 0) m_items.insert(last, std::move(highlight));
}

void Highlights::AddAll(std::vector<Highlight> highlights) {
  for (Highlight& highlight : highlights) Add(std::move(highlight));
}

void Highlights::Clear() {
  MoveTo(SIZE_MAX);
  m_items.clear();
}

void Highlights::MoveTo(size_t position) {
  m_position = position;
  m_range.reset();
}

void Highlights::Begin(int page_count) {
  m_pageCount = page_count;
  MoveTo(0);
}

bool Highlights::HasNext() const {
  return m_position < m_items.size() && m_items[m_position].page <= m_pageCount;
}

void Highlights::Next() {
  // At SIZE_MAX, adding 1 would wrap to 0 and start the walk again; HasNext prevents that.
  if (HasNext()) MoveTo(m_position + 1);
}

const Highlight& Highlights::Current() const {
  Require(HasNext(), "The walk has no current highlight");
  return m_items[m_position];
}

Resource& Highlights::CurrentRange() {
  // Made on the first call for a position and handed out again until MoveTo drops it.
  if (!m_range) m_range = std::make_shared<Boxed<Highlight>>(Current());
  return *m_range;
}

}  // namespace corvex
