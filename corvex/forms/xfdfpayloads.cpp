// The files, sounds, destinations and actions that annotations carry, in XFDF.
#include "base/error.h"
#include "base/hex.h"
#include "forms/xfdfproperties.h"
#include "forms/xmlobjects.h"
#include "pdf/filespec.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// The attributes of each kind of explicit destination, in the order of its array (ISO 32000-1, table 151).
struct Fit {
  // Matches both the second item of a destination array and the element name in the XML.
  std::string_view name;
  // They follow the page and the fit name in the array, so parameter i is array item i + 2.
  std::vector<const char*> parameters;
};

// The pointer leads into a table that is built once and never freed, so callers may keep it. An
// unknown name gives null, which the reader takes as the sign of a named destination.
const Fit* FindFit(std::string_view name) {
  static const auto& fits = *new std::vector<Fit>{{"XYZ", {"Left", "Top", "Zoom"}},
                                                  {"Fit", {}},
                                                  {"FitH", {"Top"}},
                                                  {"FitV", {"Left"}},
                                                  {"FitR", {"Left", "Bottom", "Right", "Top"}},
                                                  {"FitB", {}},
                                                  {"FitBH", {"Top"}},
                                                  {"FitBV", {"Left"}}};
  const auto fit = std::ranges::find(fits, name, &Fit::name);
  return fit == fits.end() ? nullptr : &*fit;
}

// Writes the decoded bytes and therefore names no filter. The length counts bytes and not hex
// digits: 3 bytes give length 3 and 6 digits. Without a stream no element is added.
void WriteData(const Obj& stream, XmlNode& element) {
  if (!stream.IsStream()) return;
  const Bytes data = stream.StreamData();
  element.Add("data")
      .Set("mode", "raw")
      .Set("encoding", "hex")
      .Set("length", Concat(data.size()))
      .AddText(EncodeHex(data));
}

Obj ReadData(const XmlNode& data, Document& document) {
  const std::string filter = data.Get("filter").value_or("");
  // With no filter named, or with mode "filtered", the bytes are already decoded and go into a
  // plain stream.
  if (filter.empty() || data.Get("mode") == "filtered") return document.NewStream(ReadXmlData(data));
  // Here the bytes are still encoded. They are stored as they are, under the filter that decodes
  // them, so they must go in as raw data.
  const Obj stream = document.NewIndirect(Dict{{"Filter", Name(filter)}});
  stream.SetRawStreamData(ReadXmlData(data));
  return stream;
}

void WriteFileSpec(const Obj& annot, XmlNode& element) {
  const FileSpec file(annot["FS"]);
  const Obj stream = file.EmbeddedStream();
  element.Set("file", file.Path());
  if (stream["Subtype"]) element.Set("mimetype", stream["Subtype"].AsText());
  if (const Obj date = stream["Params"]["CreationDate"]) element.Set("creation", date.AsText());
  if (const Obj date = stream["Params"]["ModDate"]) element.Set("modification", date.AsText());
  WriteData(stream, element);
}

// The Subtype has to be set before this runs, as it decides whether the element is read at all.
// Sounds have a `data` child too, and without the check theirs would be taken for an attached
// file.
void ReadFileSpec(const XmlNode& element, const Obj& annot) {
  const XmlNode* data = element.Find("data");
  if (!annot["Subtype"].IsName("FileAttachment") || (!data && !element.Get("file"))) return;
  const Text name(element.Get("file").value_or(""));
  const Obj file = annot.Put(
      "FS", annot.document().NewIndirect(Dict{{"Type", Name("Filespec")}, {"F", name}, {"UF", name}}));
  // A name without data refers to an outside file, so the file specification stays without an EF
  // entry.
  if (!data) return;
  const Obj stream = file.EnsureDict("EF").Put("F", ReadData(*data, annot.document()));
  stream.Put("Type", Name("EmbeddedFile"));
  if (const auto type = element.Get("mimetype")) stream.Put("Subtype", Name(*type));
  if (const auto date = element.Get("creation")) stream.EnsureDict("Params").Put("CreationDate", Text(*date));
  if (const auto date = element.Get("modification")) stream.EnsureDict("Params").Put("ModDate", Text(*date));
}

// Bits and channels fall back to 8 and 1, and the encoding to "raw", so that these attributes are
// written even where the sound leaves them out.
void WriteSound(const Obj& annot, XmlNode& element) {
  const Obj sound = annot["Sound"];
  element.Set("rate", Concat(sound["R"].AsNumber())).Set("bits", Concat(sound["B"].AsInt(8)));
  element.Set("channels", Concat(sound["C"].AsInt(1))).Set("encoding", ToLower(sound["E"].AsName("Raw")));
  WriteData(sound, element);
}

void ReadSound(const XmlNode& element, const Obj& annot) {
  const XmlNode* data = element.Find("data");
  if (!annot["Subtype"].IsName("Sound") || !data) return;
  const Obj sound = annot.Put("Sound", ReadData(*data, annot.document()));
  sound.Put("Type", Name("Sound"));
  for (const auto& [attribute, key] : {std::pair{"rate", "R"}, {"bits", "B"}, {"channels", "C"}}) {
    if (const auto number = element.Get(attribute)) sound.Put(key, ParseNumber(*number));
  }
  // The writer puts the encoding in lower case, while PDF names are case-sensitive, so "mulaw" has
  // to become muLaw again. "raw" matches none of these and leaves E out, which means Raw by
  // default.
  for (const char* encoding : {"Signed", "muLaw", "ALaw"}) {
    if (ToLower(element.Get("encoding").value_or("")) == ToLower(encoding)) sound.Put("E", Name(encoding));
  }
}

// Takes a page number, not a page object, as the first item. [3 /XYZ 0 792 null] becomes an XYZ
// element with Page 3, Left 0 and Top 792, and no Zoom. With another first item or an unknown fit,
// `Dest` stays empty.
void WriteDestination(const Obj& destination, XmlNode& parent) {
  XmlNode& holder = parent.Add("Dest");
  if (!destination.IsArray()) return void(holder.Add("Named").Set("Name", destination.AsText()));
  const Fit* fit = FindFit(destination.At(1).AsName());
  if (!fit || !destination.At(0).IsNumber()) return;
  XmlNode& element = holder.Add(std::string(fit->name)).Set("Page", Concat(destination.At(0).AsInt()));
  for (size_t i = 0; i < fit->parameters.size(); ++i) {
    if (const Obj number = destination.At(i + 2)) element.Set(fit->parameters[i], Concat(number.AsNumber()));
  }
}

Value ReadDestination(const XmlNode& parent) {
  const XmlNode* holder = parent.Find("Dest");
  if (!holder || holder->Elements().empty()) return Obj();
  const XmlNode& element = *holder->Elements().front();
  const Fit* fit = FindFit(element.LocalName());
  if (!fit) return Text(element.Get("Name").value_or(""));
  Array destination{ParseNumber(element.Get("Page").value_or("0")), Name(fit->name)};
  for (const char* parameter : fit->parameters) {
    const auto number = element.Get(parameter);
    // A missing parameter must hold its place as null, since the array goes by position. Without
    // Left, Top would otherwise move into its slot.
    destination.items.push_back(number ? Value(ParseNumber(*number)) : Value(nullptr));
  }
  return destination;
}

// The usual actions have elements of their own; any other, and a chain, goes as a dictionary.
void WriteAction(const Obj& annot, XmlNode& element) {
  const Obj action = annot["A"];
  XmlNode& holder = element.Add("OnActivation").Add("Action");
  // A chained action gets an empty type, which matches no case below and so ends in the dictionary
  // form, where Next is kept.
  const std::string type = action["Next"] ? "" : action["S"].AsName();
  if (type == "URI")
    return void(holder.Add("URI").Set("Name", EncodeUtf8(DecodeUtf8(action["URI"].AsBytes()))));
  if (type == "Named") return void(holder.Add("Named").Set("Name", action["N"].AsText()));
  type == "GoTo" ? WriteDestination(action["D"], holder.Add("GoTo")) : WriteXmlObject(holder, "", action);
}

// The element's name serves as the action type: a `URI` element with a Name gives S /URI and that
// name as the URI. `DICT` is the general form and is read back whole.
Value ActionOf(const XmlNode& action, Document& document) {
  const std::string_view type = action.LocalName();
  const std::string name = action.Get("Name").value_or("");
  if (type == "DICT") return ReadXmlObject(document, action);
  Dict dict{{"S", Name(type)}};
  if (type == "URI") dict.entries.emplace_back("URI", String(name));
  if (type == "Named") dict.entries.emplace_back("N", Name(name));
  if (type == "GoTo" || type == "GoToR") dict.entries.emplace_back("D", ReadDestination(action));
  if (const XmlNode* file = action.Find("File"))
    dict.entries.emplace_back("F", Text(file->Get("OriginalName").value_or("")));
  // A flag goes in only when it is "true"; otherwise the entry is absent.
  for (const char* flag : {"NewWindow", "IsMap"}) {
    if (action.Get(flag) == "true") dict.entries.emplace_back(flag, true);
  }
  return dict;
}

void ReadAction(const XmlNode& element, const Obj& annot) {
  const XmlNode* activation = element.Find("OnActivation");
  const XmlNode* holder = activation ? activation->Find("Action") : nullptr;
  if (holder && !holder->Elements().empty())
    annot.Put("A", ActionOf(*holder->Elements().front(), annot.document()));
}

}  // namespace

// Each writer runs only if one of its keys is present, so the writers don't check for that. Each
// reader runs on every annotation and must itself find out whether the element concerns it.
std::vector<XfdfProperty> XfdfPayloadProperties() {
  return {{{"FS"}, WriteFileSpec, ReadFileSpec},
          {{"Sound"}, WriteSound, ReadSound},
          {{"Dest"},
           [](const Obj& annot, XmlNode& element) { WriteDestination(annot["Dest"], element); },
           [](const XmlNode& element, const Obj& annot) { annot.Put("Dest", ReadDestination(element)); }},
          {{"A"}, WriteAction, ReadAction}};
}

}  // namespace corvex
