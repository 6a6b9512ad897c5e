/*
 * Runs through the content of all pages and annotations as a viewer would, and files what it uses
 * in the `Survey` under the roles that the rules test. A `Scan` reads one content with its
 * resources and a starting state, and starts further scans for the forms, patterns, masks and
 * glyphs that it uses. `Progress` is shared by all of them and remembers which combinations have
 * been read, which ends cycles and saves repeated work. Each scan also answers whether its content
 * has transparency, and that answer travels up to the page. The small tests at the end are also
 * for use by other code.
 */
#include "structure/pdfa/contentscan.h"

#include <cmath>

#include "base/error.h"
#include "pdf/page.h"
#include "structure/pdfa/syntax.h"

namespace corvex::pdfa {
namespace {

using Type = Obj::Type;

// Bounds both the nesting of contents and that of colour spaces within each other.
constexpr int kMaxDepth = 48;
constexpr size_t kMaxScans = 1 << 20;
// A 29th state saved at the same time is what gets the content noted as nested too deeply.
constexpr size_t kMaxSavedStates = 28;
// Text render mode 3, which neither fills nor strokes nor clips.
constexpr int kInvisible = 3;

// What the rules need of the graphics state.
struct State {
  struct Paint {
    auto operator<=>(const Paint&) const = default;

    // True until the content sets a colour. Painting before that uses black in DeviceGray, without
    // any operator that says so.
    bool is_initial = true;
    bool is_cmyk_profile = false;
    bool overprints = false;
  };

  Paint fill, stroke;
  bool keeps_zeros = false;  // Overprint mode 1.
  int render_mode = 0;
  // Belongs to the survey and is null while no usable font is set. Being part of the state, it
  // also tells scans apart.
  FontFacts* font = nullptr;

  // The state is part of the key of `Progress::scanned`, so it needs an order. A field added here
  // can make the same content be read more often.
  auto operator<=>(const State&) const = default;
};

// What the scans of all contents share.
struct Progress {
  Survey& survey;
  Obj page;
  // Whether each content that has been scanned, with these resources and from this state, has transparency.
  std::map<std::tuple<uintptr_t, uintptr_t, State>, bool> scanned;
};

class Scan {
 public:
  // Returns whether the content has transparency. `font` is the Type 3 font that it is a glyph of.
  static bool Run(Progress& progress, const Obj& holder, const Obj& outer_resources, State state, int depth,
                  const Obj& font = {});

 private:
  Scan(Progress& progress, Content content, State state, int depth)
      : m_progress(progress), m_content(std::move(content)), m_state(state), m_depth(depth) {}

  // Files the content itself with its resources, for faults in the way it is written.
  void Note(Role role) { m_progress.survey.Add(role, m_content.holder, m_content.resources); }
  // Files an object that the content uses, with the page as its context.
  bool Use(Role role, const Obj& obj) { return m_progress.survey.Add(role, obj, m_progress.page); }
  void Enter(const Obj& stream, State state);
  Obj Resource(const char* category, const std::string& name);

  void ReadAll();
  void Execute(const Operation& operation);
  void Restore();
  void Paint(bool fills, bool strokes);
  void SetSpace(State::Paint& paint, const std::string& name);
  Obj SpaceNamed(const std::string& name);
  void UseSpace(const Obj& space, int depth = 0);
  void UseDeviceSpace(const std::string& family, int depth);
  void UsePattern(const Operand& name);
  void UseExtGState(const Obj& dict);
  void UseFont(const Obj& font);
  void UseXObject(const Obj& xobject);
  void UseImage(const Obj& image);
  void UseInlineImage(const Operand& dict);
  void Show(const Operand& text);
  void Mark(const Operand& properties);

  Progress& m_progress;
  Content m_content;
  State m_state;
  std::vector<State> m_saved;
  int m_depth;
  bool m_isTransparent = false;
  // Device colour spaces already dealt with in this content.
  std::set<std::string> m_deviceSpaces;
  // Identities of the colour spaces and Type 3 fonts already gone into by this scan.
  std::set<uintptr_t> m_used;
};

bool Scan::Run(Progress& progress, const Obj& holder, const Obj& outer_resources, State state, int depth,
               const Obj& font) {
  // A glyph has no resources of its own, for they belong to its Type 3 font. Without any there,
  // those of the content around it serve.
  const Obj owner = font ? font : holder;
  const Obj resources = owner["Resources"].IsDict() ? owner["Resources"] : outer_resources;
  // The entry is made as false before the content is read, so content that uses itself finds it
  // and stops. The iterator stays valid while nested runs add entries, as `std::map` guarantees.
  const auto [known, is_new] = progress.scanned.try_emplace({holder.Identity(), resources.Identity(), state});
  if (!is_new) return known->second;
  Scan scan(progress, {holder, resources, owner}, state, depth);
  try {
    // These checks stand inside the try block, so that going too deep marks this content as
    // unreadable and lets the outer one go on.
    Require(depth <= kMaxDepth, "The content is nested too deeply");
    Require(progress.scanned.size() <= kMaxScans, "The content is used in too many ways");
    scan.ReadAll();
  } catch (const Error&) {
    scan.Note(Role::kUnreadableContent);
  }
  // Transparency found before an error still counts.
  return known->second = scan.m_isTransparent;
}

// Whatever is not a stream, such as a missing object or a shading pattern, is passed over.
void Scan::Enter(const Obj& stream, State state) {
  if (stream.IsStream()) m_isTransparent |= Run(m_progress, stream, m_content.resources, state, m_depth + 1);
}

Obj Scan::Resource(const char* category, const std::string& name) {
  // Three outcomes are possible. A name found while the owner has its own Resources is fine. One
  // found in resources taken over from outside is noted as inherited. One not found at all is
  // sought in the page's resources and noted if it is there.
  Obj found = m_content.resources[category][name];
  if (found && m_content.owner["Resources"]) return found;
  const Obj source = found ? m_content.resources : Page(m_progress.page).Resources();
  found = source[category][name];
  if (found) m_progress.survey.Add(Role::kInheritedResource, m_content.owner, source);
  return found;
}

void Scan::ReadAll() {
  // A page's own group does not count as transparency here, but that of a form does.
  if (m_content.holder.IsStream() && IsTransparencyGroup(m_content.holder)) m_isTransparent = true;
  UseSpace(m_content.holder["Group"]["CS"]);
  const Bytes data = m_content.Data();
  ContentParser parser(data);
  for (size_t start = 0; const Operation* operation = parser.Next(); start = parser.position()) {
    // The data of an inline image is binary and would be misread as tokens.
    if (operation->code != "BI"_op) {
      const ByteView text = ByteView(data).substr(start, parser.position() - start);
      ScanTokens(m_progress.survey, text, m_content.holder, m_content.resources);
    }
    Execute(*operation);
  }
}

void Scan::Execute(const Operation& operation) {
  const Operand& last = operation.Last();
  switch (operation.code) {
    case "m"_op:
    case "l"_op:
    case "c"_op: return;
    case "q"_op:
      m_saved.push_back(m_state);
      if (m_saved.size() > kMaxSavedStates) Note(Role::kDeepNesting);
      return;
    case "Q"_op: return Restore();
    case "g"_op: return SetSpace(m_state.fill, "DeviceGray");
    case "G"_op: return SetSpace(m_state.stroke, "DeviceGray");
    case "rg"_op: return SetSpace(m_state.fill, "DeviceRGB");
    case "RG"_op: return SetSpace(m_state.stroke, "DeviceRGB");
    case "k"_op: return SetSpace(m_state.fill, "DeviceCMYK");
    case "K"_op: return SetSpace(m_state.stroke, "DeviceCMYK");
    case "cs"_op: return SetSpace(m_state.fill, last.bytes);
    case "CS"_op: return SetSpace(m_state.stroke, last.bytes);
    case "scn"_op:
    case "SCN"_op: return UsePattern(last);
    case "sh"_op: return UseSpace(Resource("Shading", last.bytes)["ColorSpace"]);
    case "gs"_op: return UseExtGState(Resource("ExtGState", last.bytes));
    case "Do"_op: return UseXObject(Resource("XObject", last.bytes));
    case "BI"_op: return UseInlineImage(operation.At(0, 2));
    case "Tf"_op: return UseFont(Resource("Font", operation.At(0, 2).bytes));
    // Clamping comes before the cast, because a double outside the range of int has no defined
    // result there.
    case "Tr"_op: m_state.render_mode = static_cast<int>(std::clamp(last.number, 0.0, 7.0)); return;
    case "Tj"_op:
    case "TJ"_op:
    case "'"_op:
    case "\""_op: return Show(last);
    case "f"_op:
    case "F"_op:
    case "f*"_op: return Paint(true, false);
    case "S"_op:
    case "s"_op: return Paint(false, true);
    case "B"_op:
    case "B*"_op:
    case "b"_op:
    case "b*"_op: return Paint(true, true);
    case "BDC"_op:
    case "DP"_op: return Mark(last);
    case "ri"_op:
      if (!IsKnownIntent(last.bytes)) Note(Role::kUnknownIntent);
      return;
    default:
      if (!IsKnownOperator(operation.name)) Note(Role::kUnknownOperator);
  }
}

void Scan::Restore() {
  // A surplus Q leaves the state as it is.
  if (m_saved.empty()) return;
  m_state = m_saved.back();
  m_saved.pop_back();
}

void Scan::Paint(bool fills, bool strokes) {
  // Pairs each kind of painting with its own colour, so that a stroke is not blamed for the fill's
  // colour space.
  for (const auto& [is_used, paint] : {std::pair(fills, m_state.fill), {strokes, m_state.stroke}}) {
    if (is_used && paint.is_initial) UseDeviceSpace("DeviceGray", 0);
    // All three must hold at once: a CMYK profile, overprinting for this kind of painting, and
    // mode 1.
    if (is_used && paint.is_cmyk_profile && paint.overprints && m_state.keeps_zeros)
      Note(Role::kOverprintedProfile);
  }
}

void Scan::SetSpace(State::Paint& paint, const std::string& name) {
  const Obj space = SpaceNamed(name);
  paint.is_initial = false;
  // For a device space there is no object, so both tests fail and the flag is cleared.
  paint.is_cmyk_profile = space.At(0).IsName("ICCBased") && space.At(1)["N"].AsInt() == 4;
}

// Uses the space too. Missing for one that needs no object.
Obj Scan::SpaceNamed(const std::string& name) {
  // These names stand for themselves and are not looked up in the resources.
  if (IsListed(name, "DeviceGray DeviceRGB DeviceCMYK Pattern")) return UseDeviceSpace(name, 0), Obj();
  const Obj space = Resource("ColorSpace", name);
  UseSpace(space);
  return space;
}

// A default colour space stands in for the device's (ISO 32000-1, 8.6.5.6).
void Scan::UseDeviceSpace(const std::string& family, int depth) {
  // Pattern leaves here, as it is no device space. The insertion comes before the default is
  // followed, so a DefaultRGB that leads back to DeviceRGB does not loop.
  if (!family.starts_with("Device") || !m_deviceSpaces.insert(family).second) return;
  // Dropping the six letters of Device turns DeviceRGB into DefaultRGB.
  const Obj stand_in = m_content.resources["ColorSpace"]["Default" + family.substr(6)];
  // A default must be an array with parameters. A bare name there is ignored, and the device space
  // is reported.
  if (stand_in.size() > 1) return UseSpace(stand_in, depth + 1);
  const Role role = family == "DeviceGray"  ? Role::kDeviceGray
                    : family == "DeviceRGB" ? Role::kDeviceRgb
                                            : Role::kDeviceCmyk;
  // The owner is filed, not the holder, because the mend puts the default space into the owner's
  // resources. For a glyph that is the font.
  m_progress.survey.Add(role, m_content.owner, m_content.resources);
}

void Scan::UseSpace(const Obj& space, int depth) {
  if (!space || depth > kMaxDepth) return;
  // A bare name and an array of one item, such as [/DeviceRGB], mean the same.
  if (space.size() < 2) return UseDeviceSpace((space.IsArray() ? space.At(0) : space).AsName(), depth);
  if (!m_used.insert(space.Identity()).second) return;
  Use(Role::kColorSpace, space);
  const std::string family = space.At(0).AsName();
  if (family == "ICCBased") Use(Role::kProfile, space.At(1));
  if (family == "Separation") m_progress.survey.AddSeparation(space);
  // The base of Indexed and the underlying space of Pattern stand at index 1, and the alternate
  // space of Separation and DeviceN at index 2.
  if (family == "Indexed" || family == "Pattern") UseSpace(space.At(1), depth + 1);
  if (family == "Separation" || family == "DeviceN") UseSpace(space.At(2), depth + 1);
  // Index 4 holds the attributes of a DeviceN space, whose colorants are Separation spaces
  // themselves.
  for (const auto& [name, colorant] : space.At(4)["Colorants"].Entries()) UseSpace(colorant, depth + 1);
}

// A cell or a glyph gets its colours from the content that uses it, unless it sets its own.
constexpr State kColored{.fill = {.is_initial = false}, .stroke = {.is_initial = false}};

void Scan::UsePattern(const Operand& name) {
  // The last operand of scn is a name for a pattern alone. Plain colour values end here.
  if (name.type != Type::kName) return;
  const Obj pattern = Resource("Pattern", name.bytes);
  // Paint type 2 is a cell without colours of its own. Any other cell starts from the initial
  // state, not from that of the content around it.
  Enter(pattern, pattern["PaintType"].AsInt() == 2 ? kColored : State());
  UseSpace(pattern["Shading"]["ColorSpace"]);
  // The pattern's graphics state is examined for what it uses, but it must not change the state of
  // this content.
  const State outside = m_state;
  UseExtGState(pattern["ExtGState"]);
  m_state = outside;
}

void Scan::UseExtGState(const Obj& dict) {
  if (!dict.IsDict()) return;
  Use(Role::kExtGState, dict);
  m_isTransparent |= HasSoftMask(dict) || HasBlendMode(dict) || HasOpacity(dict);
  m_state.stroke.overprints = dict["OP"].AsBool(m_state.stroke.overprints);
  // Without `op`, OP holds for filling as well, and without either the old value stays. OP true
  // alone sets both, while OP true with op false sets just the stroke.
  m_state.fill.overprints = dict["op"].AsBool(dict["OP"].AsBool(m_state.fill.overprints));
  // The old flag serves as the default in the form of 0 or 1, so a dictionary without OPM leaves
  // it unchanged.
  m_state.keeps_zeros = dict["OPM"].AsInt(m_state.keeps_zeros) == 1;
  if (dict["Font"]) UseFont(dict["Font"].At(0));
  if (const Obj mask = dict["SMask"]["G"]; mask.IsStream()) {
    Use(Role::kFormXObject, mask);
    // The group of a soft mask starts from the initial state.
    Enter(mask, {});
  }
}

void Scan::UseFont(const Obj& font) {
  // This must happen on every use, since it sets the current font. Just the reading of the glyphs
  // below is limited to once.
  m_state.font = font.IsDict() ? &m_progress.survey.AddFont(font, m_progress.page) : nullptr;
  if (!font["Subtype"].IsName("Type3") || !m_used.insert(font.Identity()).second) return;
  for (const auto& [name, glyph] : font["CharProcs"].Entries()) {
    if (glyph.IsStream())
      m_isTransparent |= Run(m_progress, glyph, m_content.resources, kColored, m_depth + 1, font);
  }
}

void Scan::UseXObject(const Obj& xobject) {
  if (!xobject.IsStream()) return;
  if (xobject["Subtype"].IsName("Image")) return UseImage(xobject);
  if (xobject["Subtype"].IsName("PS")) return void(Use(Role::kPostScript, xobject));
  Use(Role::kFormXObject, xobject);
  // A form inherits the current state, so the same form is read again when it is used from a
  // different one.
  Enter(xobject, m_state);
}

void Scan::UseImage(const Obj& image) {
  // Mask may also be an array of colour ranges, which the test for a stream leaves out.
  for (const Obj& each : {image, image["Mask"], image["SMask"]}) {
    if (each.IsStream()) Use(Role::kImage, each);
  }
  m_isTransparent |= image["SMask"].IsStream() || image["SMaskInData"].AsInt() > 0;
  // A stencil mask has no colours and is painted in the current fill colour.
  image["ImageMask"].AsBool() ? Paint(true, false) : UseSpace(image["ColorSpace"]);
}

void Scan::UseInlineImage(const Operand& dict) {
  const Operand *intent = dict.Find("Intent"), *interpolates = dict.Find("Interpolate");
  if (intent && !IsKnownIntent(intent->bytes)) Note(Role::kUnknownIntent);
  if (interpolates && interpolates->number) Note(Role::kBadInlineImage);
  if (const Operand* filter = dict.Find("Filter")) {
    const auto is_bad = [](const Operand& each) {
      return each.type == Type::kName && !IsInlineFilter(each.bytes);
    };
    // Filter is either one name or an array of names, so both the operand and its items are
    // tested.
    if (is_bad(*filter) || std::ranges::any_of(filter->items, is_bad)) Note(Role::kBadInlineImage);
  }
  const Operand* space = dict.Find("ColorSpace");
  // Without a colour space the image is taken for a stencil mask, which uses the fill colour.
  if (!space) return Paint(true, false);
  // In an array such as [/Indexed /DeviceRGB 255 ...] the second item names the base, and that is
  // the space that counts.
  SpaceNamed(space->items.size() > 1 ? space->items[1].bytes : space->bytes);
}

void Scan::Show(const Operand& text) {
  // Goes into the array of TJ. Its numbers fall out at the next line.
  for (const Operand& item : text.items) Show(item);
  if (text.type != Type::kString || !m_state.font) return;
  const int mode = m_state.render_mode;
  // Modes 0, 2, 4 and 6 fill, while 1, 2, 5 and 6 stroke. Modes 3 and 7 do neither, so they use no
  // colour.
  Paint(mode % 2 == 0, mode % 4 == 1 || mode % 4 == 2);
  FontFacts& facts = *m_state.font;
  // The first scan of a content to show text in this font gives the entry, and later ones with the
  // same holder leave it.
  facts.contents.try_emplace(m_content.holder.Identity(), m_content);
  for (ByteView rest = text.bytes; !rest.empty();) {
    const uint32_t code = facts.shown.font.TakeCode(rest).code;
    facts.shown.codes.insert(code);
    // Invisible text counts as shown but not as drawn.
    if (mode != kInvisible) facts.drawn.insert(code);
  }
}

void Scan::Mark(const Operand& properties) {
  Obj language;
  // The properties are either a name to look up or a dictionary written in place.
  if (properties.type == Type::kName) language = Resource("Properties", properties.bytes)["Lang"];
  if (const Operand* own = properties.Find("Lang"))
    language = m_progress.survey.document().NewDirect(own->ToValue());
  // Without a Lang the text is empty, which passes as a tag.
  if (!IsLanguageTag(language.AsText())) Note(Role::kBadLanguage);
}

// Returns whether it has transparency.
bool ScanAnnotation(Progress& progress, const Obj& annotation) {
  bool is_transparent = HasOpacity(annotation) || HasBlendMode(annotation);
  for (const auto& [kind, appearance] : annotation["AP"].Entries()) {
    // An appearance is either a form or a dictionary of forms by state. Both go into the list, and
    // what is no stream is skipped below.
    std::vector<Obj> forms{appearance};
    if (appearance.IsDict()) {
      for (const auto& [state, form] : appearance.Entries()) forms.push_back(form);
    }
    for (const Obj& form : forms) {
      if (!form.IsStream()) continue;
      progress.survey.Add(Role::kFormXObject, form, progress.page);
      // There are no outer resources here, so a name that the form lacks is sought in those of the
      // page.
      is_transparent |= Scan::Run(progress, form, {}, {}, 0);
    }
  }
  return is_transparent;
}

}  // namespace

void ScanContents(Survey& survey) {
  Progress progress{survey};
  for (const Subject& subject : survey.All(Role::kPage)) {
    // Sets the page for all that is scanned from here on, so it must come before the first run.
    const Page page(progress.page = subject.obj);
    bool is_transparent = Scan::Run(progress, page.obj(), page.Resources(), {}, 0);
    for (const Obj& annotation : page.Annots().Items())
      is_transparent |= ScanAnnotation(progress, annotation);
    if (is_transparent) survey.Add(Role::kTransparentPage, page.obj());
  }
}

bool IsKnownOperator(std::string_view name) {
  return IsListed(
      name,
      "Td Tm cm re BT ET h n w W TD Tc Tw T* TL Tz Ts Tj TJ Tf Tr ' \" m l c v y W* q Q J j M d i ri gs "
      "S s f F f* B B* b b* g G rg RG k K cs CS sc SC scn SCN sh Do BI d0 d1 MP DP BMC BDC EMC BX EX");
}

bool IsKnownIntent(std::string_view name) {
  return IsListed(name, "RelativeColorimetric AbsoluteColorimetric Perceptual Saturation");
}

bool IsInlineFilter(std::string_view name) {
  return IsListed(name, "ASCIIHexDecode ASCII85Decode FlateDecode RunLengthDecode CCITTFaxDecode DCTDecode");
}

// Accepts parts of one to eight characters joined by hyphens, the first of letters alone. So en-US
// passes, and e1, en- and any part of nine characters fail. An empty tag passes, as it stands for
// an unknown language.
bool IsLanguageTag(std::string_view tag) {
  size_t length = 0;
  bool is_first = true;
  for (const unsigned char character : tag) {
    // A hyphen with nothing before it fails this test and is turned down below as neither letter
    // nor digit.
    if (character == '-' && length > 0) {
      length = 0;
      is_first = false;
    } else if (character > 127 || !(is_first ? std::isalpha(character) : std::isalnum(character)) ||
               ++length > 8) {
      return false;
    }
  }
  return tag.empty() || length > 0;
}

bool HasSoftMask(const Obj& state) {
  return state["SMask"] && !state["SMask"].IsName("None");
}

bool HasBlendMode(const Obj& state) {
  // Of a list of blend modes the first is judged, and a missing one counts as Normal.
  const Obj mode = state["BM"].IsArray() ? state["BM"].At(0) : state["BM"];
  return !IsListed(mode.AsName("Normal"), "Normal Compatible");
}

bool HasOpacity(const Obj& state) {
  // A missing value is 1, which is opaque. The tolerance lets through numbers that miss 1 by
  // rounding alone.
  return std::abs(state["CA"].AsNumber(1) - 1) > 1e-5 || std::abs(state["ca"].AsNumber(1) - 1) > 1e-5;
}

bool IsTransparencyGroup(const Obj& page_or_form) {
  return page_or_form["Group"]["S"].IsName("Transparency");
}

}  // namespace corvex::pdfa
