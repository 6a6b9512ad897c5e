/*
 * Turns SVG source into elements whose values already hold the outcome of the style sheets. Short
 * entities are expanded before parsing, then the elements are added depth first, the text of the
 * style elements is gathered, and its rules are applied in order of precedence. Attributes and
 * style properties share one map per element, so a declaration replaces the attribute of that
 * name. Inheritance is not resolved here in advance: a Style looks it up on demand, through its
 * parent styles and then through the ancestors of the topmost one.
 */
#include "convert/import/svg/tree.h"

#include "base/error.h"
#include "convert/import/svg/values.h"

namespace corvex::svg {
namespace {

constexpr size_t kMaxEntities = 100, kMaxEntityBytes = 1000;
constexpr size_t kMaxMatches = 200'000'000;
constexpr double kDefaultFontSize = 16;

// Drawing programs abbreviate namespaces and styles by entities, which the parser refuses. Those that stand
// for a short text are put in here, once over; the others stay undeclared.
std::string WithoutEntities(std::string_view xml) {
  // The bracketed part of the document type holds the declarations; it is read here and then left
  // out of the result.
  const size_t first = xml.find("<!ENTITY"), start = xml.rfind('[', first), end = xml.find(']', first);
  if (first == xml.npos || start == xml.npos || end == xml.npos) return std::string(xml);
  std::map<std::string_view, std::string_view> entities;
  for (const std::string_view declaration : Split(xml.substr(first, end - first), "<")) {
    const std::vector<std::string_view> parts = Split(declaration, "\""),
                                        words = Split(parts.empty() ? "" : parts[0], " \t\r\n");
    // Two words before the quoted text mean a plain internal entity. A parameter entity has a "%"
    // as a third word, and an external one has SYSTEM or PUBLIC.
    if (words.size() == 2 && parts.size() > 1 && parts[1].size() <= kMaxEntityBytes &&
        entities.size() < kMaxEntities)
      entities[words[1]] = parts[1];
  }
  std::string expanded(xml.substr(0, start));
  for (size_t at = end + 1; at < xml.size(); ++at) {
    // The window of 64 characters bounds the search for the semicolon.
    const std::string_view ahead = xml[at] == '&' ? xml.substr(at + 1, 64) : "";
    const auto entity = entities.find(ahead.substr(0, ahead.find(';')));
    if (entity == entities.end()) {
      expanded += xml[at];
    } else {
      // The inserted text is not scanned again, so entities that name each other cannot multiply,
      // and a reference adds at most kMaxEntityBytes. For "&ns;" the index moves by 3 to the
      // semicolon, and the loop steps past it.
      expanded += entity->second;
      at += entity->first.size() + 1;
    }
  }
  return expanded;
}

// Style, weight, size and family, in that order.
void DeclareFont(Element& element, std::string_view value) {
  // The size ends the scan, as what follows it is the family: "italic 700 12px Arial, serif" sets
  // the style, the weight 700 and the size 12px, and leaves "Arial, serif". A bare number of three
  // characters ending in "00" is taken for a weight.
  for (const std::string_view word : Split(value, " ")) {
    const std::optional<double> number = ParseLength(word);
    if (word == "italic" || word == "oblique") {
      element.values["font-style"] = word;
    } else if (word == "bold" || (number && word.size() == 3 && word.ends_with("00"))) {
      element.values["font-weight"] = word;
    } else if (number) {
      element.values["font-size"] = word;
      element.values["font-family"] = value.substr(word.end() - value.begin());
      return;
    }
  }
}

void Declare(Element& element, std::string_view declarations, bool important) {
  for (const std::string_view declaration : Split(declarations, ";")) {
    const size_t colon = declaration.find(':'), mark = declaration.find("!important");
    // One call handles a single level of importance and passes over the other, so the caller can
    // apply the important ones last.
    if (colon == declaration.npos || (mark != declaration.npos) != important) continue;
    const std::string name = ToLower(Trimmed(declaration.substr(0, colon)));
    // Without a mark the count is still huge, and substr cuts it to the end.
    const std::string_view value = Trimmed(declaration.substr(colon + 1, mark - colon - 1));
    element.values[name] = value;
    // Shorthands are spread out at once, so that a longhand later in the same order can replace
    // its part.
    if (name == "font") DeclareFont(element, value);
    if (name != "marker") continue;
    for (const char* place : {"marker-start", "marker-mid", "marker-end"}) element.values[place] = value;
  }
}

bool HasWord(std::string_view words, std::string_view word) {
  // A hit inside a longer word is no match, and the search goes on: in "bars bar" the word "bar"
  // is found at 5, not at 0.
  for (size_t at = 0; !word.empty() && (at = words.find(word, at)) != words.npos; ++at) {
    const size_t end = at + word.size();
    if ((at == 0 || words[at - 1] == ' ') && (end == words.size() || words[end] == ' ')) return true;
  }
  return false;
}

// A type, classes and an id: "rect.bar#first".
bool MatchesCompound(const Element& element, std::string_view selector) {
  if (selector == ":root") return !element.parent;
  while (!selector.empty()) {
    // Searching from 1 keeps the leading "." or "#" with its part. Other selector kinds, such as
    // "a:hover", are compared as type names and so match nothing.
    const std::string_view part = selector.substr(0, selector.find_first_of(".#", 1));
    const bool matches = part[0] == '.'   ? HasWord(element["class"], part.substr(1))
                         : part[0] == '#' ? element["id"] == part.substr(1)
                                          : part == "*" || part == element.name;
    if (!matches) return false;
    selector.remove_prefix(part.size());
  }
  return true;
}

struct Rule {
  // From the last step back, each to the nearest ancestor that fits.
  bool Matches(const Element& subject) const {
    const Element* element = &subject;
    // False for the subject itself and after ">", where the next element must fit at once. For
    // "svg g > rect" the subject must be a rect and its parent a g, while the svg may be any
    // ancestor of that g.
    bool may_skip = false;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      if (*step == ">") {
        may_skip = false;
        continue;
      }
      while (may_skip && element && !MatchesCompound(*element, *step)) element = element->parent;
      if (!element || !MatchesCompound(*element, *step)) return false;
      element = element->parent;
      may_skip = true;
    }
    return true;
  }

  // Views into the tidied style sheet, which must outlive the rule.
  std::vector<std::string_view> steps;
  std::string_view declarations;
  size_t specificity;
};

// Without comments, and with each combinator a word of its own.
std::string Tidied(std::string_view css) {
  std::string tidy;
  for (size_t at = 0; at < css.size(); ++at) {
    if (css.substr(at).starts_with("/*")) {
      // Lands on the closing slash, which the loop steps past. A comment that is not closed runs
      // to the end.
      at = std::min(css.find("*/", at + 2), css.size()) + 1;
    } else {
      tidy += css[at] == '>' ? " > " : css.substr(at, 1);
    }
  }
  return tidy;
}

// In the order in which they apply. At-rules are passed over.
std::vector<Rule> RulesOf(std::string_view css) {
  std::vector<Rule> rules;
  for (size_t open; (open = css.find('{')) != css.npos;) {
    size_t close = open + 1;
    // Counting depth takes an at-rule with its nested blocks as one, so that it can be passed over
    // whole.
    for (int depth = 1; close < css.size() && (depth += (css[close] == '{') - (css[close] == '}')) > 0;)
      ++close;
    // Cutting after the last semicolon drops statements such as @import that stand before the
    // selectors.
    const std::string_view prelude = css.substr(0, open),
                           selectors = Trimmed(prelude.substr(prelude.rfind(';') + 1));
    for (const std::string_view selector : Split(selectors.starts_with('@') ? "" : selectors, ",")) {
      Rule rule{Split(selector, " \t\r\n"), css.substr(open + 1, close - open - 1),
                size_t(10000 * std::ranges::count(selector, '#') + 100 * std::ranges::count(selector, '.'))};
      // Types count 1, classes 100 and ids 10000, so "rect.bar#first" gives 10101. A "*" or ">"
      // adds nothing.
      for (const std::string_view step : rule.steps) rule.specificity += std::isalpha(uint8_t(step[0])) != 0;
      rules.push_back(std::move(rule));
    }
    css.remove_prefix(std::min(close + 1, css.size()));
  }
  // The sort must be stable: among equals the rule written later has to be applied later, and so
  // wins.
  std::ranges::stable_sort(rules, {}, &Rule::specificity);
  return rules;
}

void ApplyStyles(Element& element, const std::vector<Rule>& rules) {
  // A copy, since the declarations write to the same map that holds the style attribute.
  const std::string own(element["style"]);
  std::vector<std::string_view> matching;
  for (const Rule& rule : rules) {
    if (rule.Matches(element)) matching.push_back(rule.declarations);
  }
  matching.push_back(own);
  // Later writes win, so important declarations from the sheets beat plain ones in the element's
  // own style.
  for (const bool important : {false, true}) {
    for (const std::string_view declarations : matching) Declare(element, declarations, important);
  }
  // With the entry gone, Style::Get goes on to the parent, which is what "inherit" asks for.
  std::erase_if(element.values, [](const auto& entry) { return entry.second == "inherit"; });
}

double FontSizeOf(const Element& element, double inherited) {
  constexpr std::pair<std::string_view, double> kKeywords[] = {
      {"xx-small", 9}, {"x-small", 10}, {"small", 13},   {"medium", 16},
      {"large", 18},   {"x-large", 24}, {"xx-large", 32}};
  const std::string_view size = element["font-size"];
  for (const auto& [keyword, pixels] : kKeywords) {
    if (size == keyword) return pixels;
  }
  const double factor = size == "larger" ? 1.2 : size == "smaller" ? 1 / 1.2 : 1;
  // Percentages and em both refer to the inherited size: from 16, "150%" gives 24 and "2em" gives
  // 32. An empty or unreadable size leaves the inherited one as it is.
  return std::clamp(ParseLength(size, inherited, inherited).value_or(inherited * factor), 0.0, 1e9);
}

// Recurses up to the root, since relative sizes multiply: "2em" inside a root of size 10 gives 20.
double StandingFontSize(const Element* element) {
  return element ? FontSizeOf(*element, StandingFontSize(element->parent)) : kDefaultFontSize;
}

}  // namespace

std::string_view Element::operator[](std::string_view key) const {
  const auto found = values.find(key);
  return found == values.end() ? std::string_view("") : found->second;
}

Tree::Tree(std::string_view xml) : m_xml(XmlNode::Parse(WithoutEntities(xml))) {
  Require(Add(m_xml, nullptr)->name == "svg", "The input is not an SVG file");
  std::string css;
  // Styles are applied after the whole tree is built, because a style element may stand behind the
  // elements it styles.
  for (const Element& element : m_elements) {
    if (element.name == "style") css += Tidied(element.node->InnerText());
  }
  const std::vector<Rule> rules = RulesOf(css);
  // Each rule is tried on each element, so the product bounds the work: 2,000 rules on 100,000
  // elements just pass.
  Require(rules.size() * m_elements.size() <= kMaxMatches, "The SVG file has too many style rules");
  for (Element& element : m_elements) ApplyStyles(element, rules);
}

const Element* Tree::Add(const XmlNode& node, const Element* parent) {
  // The deque keeps this reference valid while the recursion adds children; parent, children and
  // m_ids all hold such addresses.
  Element& element = m_elements.emplace_back(Element{&node, parent, node.LocalName()});
  for (const auto& [name, value, uri] : node.attributes)
    element.values[name.ends_with(":href") ? "href" : name] = Trimmed(value);
  // The first of several equal ids is kept. Elements without one share the empty key, which Find
  // does not look up.
  m_ids.emplace(element["id"], &element);
  for (const XmlNode* child : node.Elements()) element.children.push_back(Add(*child, &element));
  return &element;
}

const Element* Tree::Find(std::string_view reference) const {
  if (reference.starts_with("url(")) {
    // Quotes and the closing bracket separate, so a fallback colour after the url() falls into a
    // later part and is ignored.
    const std::vector<std::string_view> parts = Split(reference.substr(4), "\"')");
    reference = parts.empty() ? "" : parts[0];
  }
  const auto found =
      reference.size() > 1 && reference[0] == '#' ? m_ids.find(reference.substr(1)) : m_ids.end();
  return found == m_ids.end() ? nullptr : found->second;
}

Style::Style(const Element& styled, const Style* parent_style)
    : element(styled),
      parent(parent_style),
      font_size(parent ? FontSizeOf(element, parent->font_size) : StandingFontSize(&element)) {}

std::string_view Style::Get(std::string_view property, std::string_view fallback) const {
  if (const std::string_view value = element[property]; !value.empty()) return value;
  // The parent style takes precedence over the element's ancestors, so the target of a <use>
  // inherits from where it is drawn.
  if (parent) return parent->Get(property, fallback);
  for (const Element* above = element.parent; above; above = above->parent) {
    if (const std::string_view value = (*above)[property]; !value.empty()) return value;
  }
  return fallback;
}

}  // namespace corvex::svg
