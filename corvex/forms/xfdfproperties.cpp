/*
 * Translates the entries of an annotation dictionary to XFDF attributes and child elements, and
 * back. One table of properties drives both directions: each row names the dictionary keys it
 * covers, a writer and a reader, and simple rows are built from a Format that turns one value into
 * text. Keys that no row covers travel in a separate `entries` element, apart from those that tie
 * the annotation to its document. Some readers look at the Subtype, which is not read here, so it
 * must be set before ReadProperties is called. The same writers also decide whether two
 * annotations are alike in a property.
 */
#include "forms/xfdfproperties.h"

#include <cmath>
#include <map>
#include <span>

#include "annots/entries.h"
#include "annots/richtext.h"
#include "base/hex.h"
#include "forms/xmlobjects.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// By bit, and by BorderStyle::Style.
constexpr std::string_view kFlagNames[] = {"invisible",    "hidden",        "print",    "nozoom",
                                           "norotate",     "noview",        "readonly", "locked",
                                           "togglenoview", "lockedcontents"};
constexpr std::string_view kStyleNames[] = {"solid", "dash", "bevelled", "inset", "underline"};
// The index is the value of Q itself: 0, 1 or 2.
constexpr std::string_view kQuaddingNames[] = {"left", "centered", "right"};
// These keys are neither written to `entries` nor accepted from it, so a file cannot change an
// annotation's Subtype or Parent that way.
constexpr std::string_view kDocumentKeys[] = {"AP",     "APRef", "NM",           "OC",      "P",   "Page",
                                              "Parent", "Popup", "StructParent", "Subtype", "Type"};

// Commas between numbers, or with `as_points` semicolons between pairs.
std::string JoinNumbers(std::span<const double> numbers, bool as_points = false) {
  // The numbers 1, 2, 3, 4 give "1,2,3,4", or "1,2;3,4" as points.
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i)
    text += Concat(i == 0 ? "" : as_points && i % 2 == 0 ? ";" : ",", numbers[i]);
  return text;
}

// One value as text. An empty text is not written.
struct Format {
  // Plain function pointers let the formats be constexpr, so their lambdas must not capture
  // anything.
  std::string (*write)(const Obj& value);
  Value (*read)(const std::string& text);
};

std::string WriteText(const Obj& value) {
  return value.AsText();
}

constexpr Format kText{WriteText, [](const std::string& text) -> Value { return Text(text); }};
constexpr Format kName{WriteText, [](const std::string& text) -> Value { return Name(text); }};
constexpr Format kNumber{[](const Obj& value) { return Concat(value.AsNumber()); },
                         [](const std::string& text) -> Value { return ParseNumber(text); }};
constexpr Format kNumbers{[](const Obj& value) { return JoinNumbers(value.AsNumbers()); },
                          [](const std::string& text) -> Value { return ParseNumbers(text); }};
// Only writing differs from kNumbers. Pairs are read back as one flat list, the form in which
// Vertices and the strokes of an InkList are stored.
constexpr Format kPoints{[](const Obj& value) { return JoinNumbers(value.AsNumbers(), true); },
                         kNumbers.read};
// Reading accepts three spellings of true, in lower case; any other text is false.
constexpr Format kBool{
    [](const Obj& value) -> std::string { return value.AsBool() ? "yes" : "no"; },
    [](const std::string& text) -> Value { return text == "yes" || text == "true" || text == "1"; }};

constexpr Format kRect{[](const Obj& value) {
                         const Rect r = value.AsRect();
                         return JoinNumbers(std::array{r.x1, r.y1, r.x2, r.y2});
                       },
                       [](const std::string& text) -> Value {
                         // Opposite corners may come in either order, as the result is normalized:
                         // "10,50,30,20" gives 10, 20, 30, 50.
                         const std::vector<double> n = ParseNumbers(text);
                         Require(n.size() == 4, '"', text, "\" is not a rectangle");
                         return Rect{n[0], n[1], n[2], n[3]}.Normalized();
                       }};

// XFDF colours are RGB, so gray and CMYK are converted and their colour space is not kept. Any
// count of components other than 1, 3 or 4, such as the empty array of a transparent colour, gives
// an empty text and thus no attribute.
std::string WriteColor(const Obj& value) {
  const Color color{value.AsNumbers()};
  if (const size_t count = color.components.size(); count != 1 && count != 3 && count != 4) return "";
  Bytes rgb;
  // Clamping comes first, because a component above 1 would overflow its byte. A component of 0.5
  // is 127.5, which rounds to 128, or 80 in hex.
  for (const double component : ConvertDeviceColor(color, 3).components)
    rgb += static_cast<char>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
  return '#' + EncodeHex(rgb);
}

Value ReadColor(const std::string& text) {
  const std::optional<Color> color = ParseCssColor(Trimmed(text));
  Require(color, '"', text, "\" is not a colour");
  return color->components;
}

// Bit 0 is the first name, so 4 gives "print" and 12 gives "print,nozoom". Bits beyond the table
// are left out.
std::string WriteFlags(const Obj& value) {
  std::string text;
  for (size_t bit = 0; bit < std::size(kFlagNames); ++bit) {
    if (value.AsInt64() >> bit & 1) text += Concat(text.empty() ? "" : ",", kFlagNames[bit]);
  }
  return text;
}

Value ReadFlags(const std::string& text) {
  // A comma on either side of each name makes the search match whole names only. Without it
  // "togglenoview" would also set noview, and "lockedcontents" would set locked.
  std::string list = Concat(',', ToLower(text), ',');
  // Names may be separated by spaces as well; doubled commas do no harm to the search.
  std::ranges::replace(list, ' ', ',');
  int flags = 0;
  // The reverse of WriteFlags: "print,nozoom" sets bits 2 and 3, which is 12. Unknown names are
  // ignored.
  for (size_t bit = 0; bit < std::size(kFlagNames); ++bit)
    flags |= (list.find(Concat(',', kFlagNames[bit], ',')) != list.npos) << bit;
  return flags;
}

constexpr Format kColor{WriteColor, ReadColor};
constexpr Format kFlags{WriteFlags, ReadFlags};
// Writing clamps Q to the table. Reading takes "centered", "center" and "centre" alike, or the
// digit, and treats anything unknown as left.
constexpr Format kQuadding{
    [](const Obj& value) { return std::string(kQuaddingNames[std::clamp(value.AsInt(), 0, 2)]); },
    [](const std::string& text) -> Value {
      return text.starts_with("cent") || text == "1" ? 1 : text == "right" || text == "2" ? 2 : 0;
    }};
constexpr Format kReplyType{
    [](const Obj& value) -> std::string { return value.IsName("Group") ? "group" : "reply"; },
    [](const std::string& text) -> Value { return Name(ToLower(text) == "group" ? "Group" : "R"); }};
// The first letter of each word is the PDF name, so reading just cuts the text down to it:
// "Outline" becomes O. An absent or unknown name is written as "Invert", the default in PDF.
constexpr Format kHighlight{[](const Obj& value) -> std::string {
                              return value.IsName("N")   ? "None"
                                     : value.IsName("O") ? "Outline"
                                     : value.IsName("P") ? "Push"
                                                         : "Invert";
                            },
                            [](const std::string& text) -> Value { return Name(text.substr(0, 1)); }};
constexpr Format kSymbol{
    [](const Obj& value) -> std::string { return value.IsName("P") ? "paragraph" : "none"; },
    [](const std::string& text) -> Value { return Name(ToLower(text)[0] == 'p' ? "P" : "None"); }};
// An FDF file names the annotation replied to, or else refers to it.
constexpr Format kReply{[](const Obj& value) { return (value.IsDict() ? value["NM"] : value).AsText(); },
                        kText.read};

// Programs write an empty attribute for one that they have no value for.
std::optional<std::string> Given(const XmlNode& element, const char* attribute) {
  const auto text = element.Get(attribute);
  return text && !text->empty() ? text : std::nullopt;
}

// The lambdas keep the bare pointers to name and key, so both must be string literals or live as
// long as the property does.
XfdfProperty Attribute(const char* name, const char* key, Format format) {
  return {{key},
          [=](const Obj& annot, XmlNode& element) {
            if (std::string text = format.write(annot[key]); !text.empty())
              element.Set(name, std::move(text));
          },
          [=](const XmlNode& element, const Obj& annot) {
            // Without the attribute the entry stays as it was, which lets an element carry only
            // what changes.
            if (const auto text = Given(element, name)) annot.Put(key, format.read(*text));
          }};
}

// Differs from Attribute on reading: an element that is present but empty still sets the entry, as
// it may stand for an emptied text.
XfdfProperty Child(const char* name, const char* key, Format format) {
  return {{key},
          [=](const Obj& annot, XmlNode& element) {
            if (const std::string text = format.write(annot[key]); !text.empty())
              element.Add(name).AddText(text);
          },
          [=](const XmlNode& element, const Obj& annot) {
            if (const XmlNode* child = element.Find(name)) annot.Put(key, format.read(child->InnerText()));
          }};
}

// Contents can be missing where RC is present, so the plain text is then taken from the rich text.
// That is why the rich text is built first, although it goes in last.
void WriteContents(const Obj& annot, XmlNode& element) {
  XmlNode rich{"contents-richtext"};
  WriteRichText(annot["RC"], rich);
  std::string text = annot["Contents"].AsText();
  if (text.empty()) text = PlainTextOf(rich);
  if (!text.empty()) element.Add("contents").AddText(text);
  if (!rich.children.empty()) element.children.push_back(std::move(rich));
}

void ReadContents(const XmlNode& element, const Obj& annot) {
  const XmlNode *plain = element.Find("contents"), *rich = element.Find("contents-richtext");
  if (rich) annot.Put("RC", Text(ReadRichText(*rich)));
  // The plain text wins if both are given. With rich text alone, Contents is derived from it, so
  // that RC never arrives without a plain counterpart.
  if (plain || rich) annot.Put("Contents", Text(plain ? plain->InnerText() : PlainTextOf(*rich)));
}

// Gathers three entries, BS, BE and Border, into one set of attributes.
void WriteBorder(const Obj& annot, XmlNode& element) {
  const BorderStyle border = BorderStyle::Of(annot);
  const bool cloudy = annot::kBorderEffect.Get(annot) == BorderEffect::kCloudy;
  element.Set("width", Concat(border.width));
  // "cloudy" takes the place of the style's name. A dashed cloudy border is still recognized on
  // reading, by its `dashes`.
  element.Set("style", std::string(cloudy ? "cloudy" : kStyleNames[static_cast<int>(border.style)]));
  if (const auto dashes = border.DashesToDraw(); !dashes.empty()) element.Set("dashes", JoinNumbers(dashes));
  if (cloudy) element.Set("intensity", Concat(annot::kBorderEffectIntensity.Get(annot)));
  // The attributes above have no place for corner radii, so the extra element is added only when
  // there are some.
  if (border.horizontal_radius <= 0 && border.vertical_radius <= 0) return;
  element.Add("BorderStyleAlt")
      .Set("HCornerRadius", Concat(border.horizontal_radius))
      .Set("VCornerRadius", Concat(border.vertical_radius))
      .Set("Width", Concat(border.width));
}

// The older form of a border, which is that of /Border.
BorderStyle ReadOldBorder(const XmlNode& element) {
  // Missing and empty attributes take the fallback, and negative numbers become 0.
  const auto number = [&](const char* attribute, const char* fallback) {
    return std::max(ParseNumber(Given(element, attribute).value_or(fallback)), 0.0);
  };
  return {BorderStyle::Style::kSolid, number("Width", "1"), number("HCornerRadius", "0"),
          number("VCornerRadius", "0"), ParseNumbers(element.Get("DashPattern").value_or(""))};
}

void ReadBorder(const XmlNode& element, const Obj& annot) {
  const auto width = Given(element, "width"), style = Given(element, "style"),
             dashes = Given(element, "dashes");
  const XmlNode* old = element.Find("BorderStyleAlt");
  // Nothing about a border was said, so the annotation must not be given a default one.
  if (!width && !style && !dashes && !old) return;
  // The older element is the base, and the newer attributes then override it one by one. An
  // element with Width 2 and a `width` of 3 ends up with 3 and keeps the radii of the older form.
  BorderStyle border = old ? ReadOldBorder(*old) : BorderStyle();
  if (width) border.width = std::max(ParseNumber(*width), 0.0);
  if (dashes) border.dashes = ParseNumbers(*dashes);
  // "cloudy" is not in the table, nor is a missing style. In both cases a dash pattern is enough
  // to make the border dashed; otherwise the style stays solid.
  if (const auto* named = std::ranges::find(kStyleNames, style.value_or(""));
      named != std::end(kStyleNames)) {
    border.style = static_cast<BorderStyle::Style>(named - kStyleNames);
  } else if (!border.dashes.empty()) {
    border.style = BorderStyle::Style::kDashed;
  }
  border.WriteTo(annot, false);
  // The cloud is an effect and not a style, so it has an entry of its own, with intensity 1 unless
  // another is given.
  if (style == "cloudy")
    annot.Put("BE", Dict{{"S", Name("C")}, {"I", ParseNumber(Given(element, "intensity").value_or("1"))}});
}

void WriteLine(const Obj& annot, XmlNode& element) {
  std::vector<double> ends = annot["L"].AsNumbers();
  // A short or missing array is filled up with zeros, so that both spans below have two numbers to
  // take.
  ends.resize(4);
  element.Set("start", JoinNumbers(std::span(ends).first(2)))
      .Set("end", JoinNumbers(std::span(ends).last(2)));
}

void ReadLine(const XmlNode& element, const Obj& annot) {
  const auto start = element.Get("start"), end = element.Get("end");
  if (!start && !end) return;
  // Joined with a comma, "10,20" and "30,40" parse as the four numbers of L. If one end is
  // missing, too few numbers are left and the check below fails.
  const std::vector<double> ends = ParseNumbers(start.value_or("") + ',' + end.value_or(""));
  Require(ends.size() == 4, "A line needs a start and an end");
  annot.Put("L", ends);
}

void WriteEndings(const Obj& annot, XmlNode& element) {
  const Obj endings = annot["LE"];
  // LE is a single name for a free text and a pair for lines, so both forms are accepted here.
  element.Set("head", (endings.IsArray() ? endings.At(0) : endings).AsName("None"));
  if (!annot["Subtype"].IsName("FreeText")) element.Set("tail", endings.At(1).AsName("None"));
}

void ReadEndings(const XmlNode& element, const Obj& annot) {
  if (!element.Get("head") && !element.Get("tail")) return;
  const Name head(Given(element, "head").value_or("None")), tail(Given(element, "tail").value_or("None"));
  // Keeps the form that the Subtype calls for: one name for a free text, whose `tail` is ignored,
  // and an array of two for others.
  annot.Put("LE", annot["Subtype"].IsName("FreeText") ? Value(head) : Value(Array{head, tail}));
}

void WriteCaptionOffset(const Obj& annot, XmlNode& element) {
  element.Set("caption-offset-h", Concat(annot::kCaptionOffsetX.Get(annot)));
  element.Set("caption-offset-v", Concat(annot::kCaptionOffsetY.Get(annot)));
}

// Each offset is read by itself, so one may be given without the other.
void ReadCaptionOffset(const XmlNode& element, const Obj& annot) {
  if (const auto h = element.Get("caption-offset-h")) annot::kCaptionOffsetX.Set(annot, ParseNumber(*h));
  if (const auto v = element.Get("caption-offset-v")) annot::kCaptionOffsetY.Set(annot, ParseNumber(*v));
}

// Each stroke becomes a `gesture` with its points as pairs, such as "1,2;3,4".
void WriteInk(const Obj& annot, XmlNode& element) {
  XmlNode& list = element.Add("inklist");
  for (const Obj& stroke : annot["InkList"].Items()) list.Add("gesture").AddText(kPoints.write(stroke));
}

void ReadInk(const XmlNode& element, const Obj& annot) {
  const XmlNode* list = element.Find("inklist");
  if (!list) return;
  const Obj strokes = annot.EnsureArray("InkList");
  for (const XmlNode* gesture : list->Elements("gesture"))
    strokes.PushBack(ParseNumbers(gesture->InnerText()));
}

// The order of this list is the order in which properties are written and read. A key listed here
// is also barred from `entries`, so a new row changes where its key is looked for.
std::vector<XfdfProperty> AllProperties() {
  std::vector<XfdfProperty> all{
      Attribute("rect", "Rect", kRect),
      Attribute("flags", "F", kFlags),
      Attribute("color", "C", kColor),
      Attribute("interior-color", "IC", kColor),
      Attribute("opacity", "CA", kNumber),
      Attribute("date", "M", kText),
      Attribute("creationdate", "CreationDate", kText),
      Attribute("title", "T", kText),
      Attribute("subject", "Subj", kText),
      Attribute("inreplyto", "IRT", kReply),
      Attribute("replyType", "RT", kReplyType),
      Attribute("icon", "Name", kName),
      Attribute("open", "Open", kBool),
      Attribute("state", "State", kText),
      Attribute("statemodel", "StateModel", kText),
      Attribute("coords", "QuadPoints", kNumbers),
      Attribute("fringe", "RD", kNumbers),
      Attribute("rotation", "Rotate", kNumber),
      Attribute("justification", "Q", kQuadding),
      Attribute("callout", "CL", kNumbers),
      Attribute("symbol", "Sy", kSymbol),
      Attribute("leaderLength", "LL", kNumber),
      Attribute("leaderExtend", "LLE", kNumber),
      Attribute("leader-offset", "LLO", kNumber),
      Attribute("caption", "Cap", kBool),
      Attribute("caption-style", "CP", kName),
      Attribute("overlay-text", "OverlayText", kText),
      Attribute("overlay-text-repeat", "Repeat", kBool),
      Attribute("Highlight", "H", kHighlight),
      // Programs differ in what they call the intent.
      {{"IT"},
       Attribute("intent", "IT", kName).write,
       [](const XmlNode& element, const Obj& annot) {
         // `intent` is preferred, and `IT` is read only if it is absent. Writing uses `intent`
         // alone.
         if (const auto intent = element.Get("intent") ? element.Get("intent") : element.Get("IT"))
           annot.Put("IT", Name(*intent));
       }},
      {{"BS", "BE", "Border"}, WriteBorder, ReadBorder},
      {{"L"}, WriteLine, ReadLine},
      {{"LE"}, WriteEndings, ReadEndings},
      {{"CO"}, WriteCaptionOffset, ReadCaptionOffset},
      {{"Contents", "RC"}, WriteContents, ReadContents},
      Child("defaultappearance", "DA", kText),
      Child("defaultstyle", "DS", kText),
      Child("vertices", "Vertices", kPoints),
      {{"InkList"}, WriteInk, ReadInk},
  };
  std::ranges::move(XfdfPayloadProperties(), std::back_inserter(all));
  return all;
}

// Skips a property if none of its keys is present. Writers such as WriteBorder fill in defaults,
// and without this check every annotation would gain a border.
void Write(const XfdfProperty& property, const Obj& annot, XmlNode& element) {
  if (std::ranges::any_of(property.keys, [&](const char* key) { return bool(annot[key]); }))
    property.write(annot, element);
}

void CollectPrefixes(const XmlNode& node, std::map<std::string, std::string>& uris) {
  const auto note = [&](const std::string& name, const std::string& uri) {
    // Names beginning with "xml" are passed over, as `xml:` is built in and `xmlns:` is itself a
    // declaration. The first URI met for a prefix is kept, since emplace does not overwrite.
    if (const size_t colon = name.find(':'); colon != name.npos && !name.starts_with("xml"))
      uris.emplace(name.substr(0, colon), uri);
  };
  note(node.name, node.uri);
  for (const XmlNode::Attribute& attribute : node.attributes) note(attribute.name, attribute.uri);
  for (const XmlNode& child : node.children) CollectPrefixes(child, uris);
}

// Rich text is cut out of the XML that declares its prefixes, and strict parsers refuse an undeclared one.
XmlNode WithPrefixesDeclared(XmlNode body) {
  std::map<std::string, std::string> uris;
  CollectPrefixes(body, uris);
  for (const auto& [prefix, uri] : uris) {
    // A declaration that the body already has is left alone. A prefix with no known URI gets the
    // XFA data namespace, which is the usual one for prefixed attributes in PDF rich text.
    if (!body.Get("xmlns:" + prefix))
      body.Set("xmlns:" + prefix, uri.empty() ? "http://www.xfa.org/schema/xfa-data/1.0/" : uri);
  }
  return body;
}

// Tells whether a key belongs in `entries`. Writing and reading share this test, so a file cannot
// use `entries` to get around the reader of a known property.
bool IsOtherKey(std::string_view key) {
  return !std::ranges::count(kDocumentKeys, key) &&
         std::ranges::none_of(XfdfProperties(), [&](const auto& property) {
           return std::ranges::count(property.keys, key) > 0;
         });
}

}  // namespace

// Compares what would be written rather than the objects. A gray of 0 and an RGB black are alike,
// as both give the same hex colour, and two annotations that lack the property are alike as well.
bool XfdfProperty::IsAlike(const Obj& first, const Obj& second) const {
  XmlNode one{"annot"}, other{"annot"};
  Write(*this, first, one);
  Write(*this, second, other);
  return one.Serialize() == other.Serialize();
}

const std::vector<XfdfProperty>& XfdfProperties() {
  // Built on first use and never destroyed, so references to the list stay valid until the program
  // ends.
  static const auto& properties = *new std::vector(AllProperties());
  return properties;
}

void WriteProperties(const Obj& annot, XmlNode& element) {
  for (const XfdfProperty& property : XfdfProperties()) Write(property, annot, element);
  const auto others = OtherEntries(annot);
  if (others.empty()) return;
  // These entries are no part of XFDF, so they stand in a namespace of their own.
  XmlNode& entries = element.Add("entries").Set("xmlns", "urn:pagewright:xfdf");
  for (const auto& [key, value] : others) WriteXmlObject(entries, key, value);
}

// Changes the annotation in place. A reader that finds a malformed value, such as a rectangle of
// three numbers, fails there, and the properties before it have then been set already.
void ReadProperties(const XmlNode& element, const Obj& annot) {
  for (const XfdfProperty& property : XfdfProperties()) property.read(element, annot);
  for (const XmlNode* entries : element.Elements("entries")) {
    for (const XmlNode* entry : entries->Elements()) {
      const auto key = entry->Get("KEY");
      // Entries without a KEY, and those whose key has its own property or belongs to the
      // document, are skipped without an error.
      if (key && IsOtherKey(*key)) annot.Put(*key, ReadXmlObject(annot.document(), *entry));
    }
  }
}

std::vector<std::pair<std::string, Obj>> OtherEntries(const Obj& annot) {
  auto entries = annot.Entries();
  std::erase_if(entries, [](const auto& entry) { return !entry.second || !IsOtherKey(entry.first); });
  // Sorting by key makes the output independent of the order in the dictionary.
  std::ranges::sort(entries, {}, &std::pair<std::string, Obj>::first);
  return entries;
}

void WriteRichText(const Obj& text, XmlNode& element) {
  const std::string markup = text.AsText();
  if (markup.empty()) return;
  try {
    // The markup is parsed and added as elements, not as escaped text. It stands alone in its PDF
    // string, so its prefixes may lack declarations.
    element.children.push_back(WithPrefixesDeclared(XmlNode::Parse(Trimmed(markup))));
  } catch (const Error&) {
    // Text that is not well-formed XML is kept as plain characters instead of making the whole
    // export fail.
    element.AddText(markup);
  }
}

// The first child element is taken as the body and any further ones are ignored. Without one, the
// content is plain text, as WriteRichText leaves it when the markup does not parse.
std::string ReadRichText(const XmlNode& element) {
  const std::vector<const XmlNode*> bodies = element.Elements();
  return bodies.empty() ? element.InnerText() : WithPrefixesDeclared(*bodies.front()).Serialize();
}

std::string PlainTextOf(const XmlNode& rich_text) {
  // Only around blocks is white space mere indentation. Inside a paragraph a blank between two
  // spans is part of the text and has to stay.
  const bool holds_blocks = rich_text.Find("p") || rich_text.Find("body");
  std::string text = rich_text.text;
  for (const XmlNode& child : rich_text.children) {
    if (holds_blocks && child.IsText() && Trimmed(child.text).empty()) continue;
    // A paragraph starts a new line unless it is the first, so two paragraphs "a" and "b" give
    // "a", a line break and "b", with none at either end. A `br` breaks the line in any position.
    if (child.LocalName() == "br" || (child.LocalName() == "p" && !text.empty())) text += '\n';
    text += PlainTextOf(child);
  }
  return text;
}

}  // namespace corvex
