#include "forms/xfdf.h"

#include <map>

#include "annots/stamp.h"
#include "base/base64.h"
#include "base/files.h"
#include "base/hex.h"
#include "content/contentwriter.h"
#include "forms/fdfextract.h"
#include "forms/fieldtree.h"
#include "forms/xfdfproperties.h"
#include "forms/xmlobjects.h"
#include "graphics/image.h"
#include "pdf/action.h"
#include "sdf/options.h"

namespace corvex {
namespace {

// Of an `apref` element, and of the /APRef dictionary that holds it until the data is merged.
constexpr std::pair<const char*, const char*> kReferenceNumbers[] = {
    {"objnum", "ObjNum"}, {"gennum", "GenNum"}, {"page", "Page"}};

void WriteFields(const FdfDocument& fdf, XmlNode& fields) {
  for (const auto& [name, node] : TerminalNodes(fdf.dict()["Fields"])) {
    XmlNode* element = &fields;
    for (size_t start = 0, dot = 0; dot != name.npos; start = dot + 1) {
      dot = name.find('.', start);
      const std::string part = name.substr(start, dot - start);
      // The fields come in the order of their tree, so only the last element can be their ancestor's.
      const bool is_open =
          dot != name.npos && !element->children.empty() && element->children.back().Get("name") == part;
      element = is_open ? &element->children.back() : &element->Add("field").Set("name", part);
    }
    for (const std::string& value : TextsOf(node["V"])) element->Add("value").AddText(value);
    if (node["RV"]) WriteRichText(node["RV"], element->Add("value-richtext"));
  }
}

Array ReadFields(const XmlNode& parent) {
  Array fields;
  for (const XmlNode* element : parent.Elements("field")) {
    Dict field{{"T", Text(element->Get("name").value_or(""))}};
    Array values;
    for (const XmlNode* value : element->Elements("value")) values.items.push_back(Text(value->InnerText()));
    if (const XmlNode* rich = element->Find("value-richtext")) {
      field.entries.emplace_back("RV", Text(ReadRichText(*rich)));
      if (values.items.empty()) values.items.push_back(Text(PlainTextOf(*rich)));
    }
    if (!values.items.empty())
      field.entries.emplace_back("V", values.items.size() == 1 ? values.items[0] : Value(values));
    if (element->Find("field")) field.entries.emplace_back("Kids", ReadFields(*element));
    fields.items.push_back(std::move(field));
  }
  return fields;
}

bool WantsAppearance(const Annot& annot, XfdfOptions::Appearances wanted) {
  if (wanted != XfdfOptions::Appearances::kArtwork) return wanted == XfdfOptions::Appearances::kAll;
  // Only its matrix tells that an appearance has been turned.
  if (annot.Appearance()["Matrix"].AsMatrix().b != 0 && !annot.obj()["Rotate"]) return true;
  return annot.type() == AnnotType::kStamp ? bool(StampAnnot(annot.obj()).Artwork())
                                           : !annot.IsMarkup() && annot.type() != AnnotType::kLink;
}

XmlNode WriteAnnotation(const Obj& annot, int page, const XfdfOptions& options) {
  XmlNode element{annot["Subtype"].IsName("3D") ? "threed" : ToLower(annot["Subtype"].AsName())};
  element.Set("page", Concat(page));
  if (annot["NM"]) element.Set("name", annot["NM"].AsText());
  WriteProperties(annot, element);
  if (const Obj popup = annot["Popup"]; popup["Subtype"].IsName("Popup") && element.name != "popup")
    element.children.push_back(WriteAnnotation(popup, page, options));
  if (annot["AP"].IsDict() && WantsAppearance(Annot(annot), options.appearances))
    element.Add("appearance").AddText(EncodeAppearance(annot["AP"]));
  if (const Obj reference = annot["APRef"]) {
    XmlNode& apref = element.Add("apref");
    if (reference["Doc"]) apref.Set("doc", reference["Doc"].AsText());
    for (const auto& [attribute, key] : kReferenceNumbers) {
      if (reference[key]) apref.Set(attribute, Concat(reference[key].AsInt()));
    }
  }
  return element;
}

// An image file in Base64, which may have the head of a data URL.
Obj AppearanceOfImage(const Obj& annot, std::string_view text) {
  Document& document = annot.document();
  const Image image = Image::FromFile(document, DecodeBase64(text.substr(text.find(',') + 1)));
  const Rect box{0, 0, static_cast<double>(image.width()), static_cast<double>(image.height())};
  ContentWriter content(document);
  if (const double opacity = annot::kOpacity.Get(annot); opacity < 1)
    content.SetOpacity(std::max(opacity, 0.0));
  return content.DrawImage(image.obj(), box).ToForm(box);
}

void ReadAppearance(const XmlNode& element, const Obj& annot) {
  if (const XmlNode* appearance = element.Find("appearance")) {
    annot.Put("AP", DecodeAppearance(annot.document(), appearance->InnerText()));
  } else if (const XmlNode* image = element.Find("imagedata")) {
    annot.Put("AP", Dict{{"N", AppearanceOfImage(annot, image->InnerText())}});
  }
  const XmlNode* apref = element.Find("apref");
  if (!apref) return;
  const Obj reference = annot.EnsureDict("APRef");
  if (const auto name = apref->Get("doc")) reference.Put("Doc", Text(*name));
  for (const auto& [attribute, key] : kReferenceNumbers) {
    if (const auto number = apref->Get(attribute)) reference.Put(key, ParseNumber(*number));
  }
}

// Missing for an element that is no annotation's.
Obj ReadAnnotation(const XmlNode& element, const FdfDocument& fdf) {
  const std::string name = element.LocalName() == "threed" ? "3d" : ToLower(element.LocalName());
  const auto subtype = std::ranges::find(kAnnotSubtype.names, name, ToLower);
  if (subtype == kAnnotSubtype.names.end() || name == "widget") return {};
  const Obj annot = fdf.AddAnnotation(Dict{{"Type", Name("Annot")}, {"Subtype", Name(*subtype)}});
  annot.Put("Page", ParseNumber(element.Get("page").value_or("0")));
  if (const auto id = element.Get("name")) annot.Put("NM", Text(*id));
  ReadProperties(element, annot);
  Require(annot["Rect"] || name == "popup", "The ", name, " annotation has no rectangle");
  ReadAppearance(element, annot);
  if (const XmlNode* child = element.Find("popup"); child && name != "popup") {
    const Obj popup = annot.Put("Popup", ReadAnnotation(*child, fdf));
    popup.Put("Page", annot["Page"]);
    popup.Put("Parent", annot);
    if (!popup["Rect"]) popup.Put("Rect", annot["Rect"]);
  }
  return annot;
}

void ReadAnnotations(const XmlNode& root, std::string_view list_name, const FdfDocument& fdf) {
  for (const XmlNode* list : root.Elements(list_name)) {
    for (const XmlNode* element : list->Elements()) ReadAnnotation(*element, fdf);
  }
}

XmlNode ParseXfdf(std::string_view xml) {
  XmlNode root = XmlNode::Parse(xml);
  Require(root.LocalName() == "xfdf", "The XML is not XFDF: its root is ", root.name);
  return root;
}

void Unlist(const FdfDocument& fdf, const Obj& annot) {
  const Obj list = fdf.dict()["Annots"];
  for (const Obj& item : {annot, annot["Popup"]}) {
    if (const auto index = list.IndexOf(item)) list.EraseAt(*index);
  }
}

}  // namespace

XfdfOptions XfdfOptions::From(const Options& options) {
  return {options["Fields"].Bool(true), options["Annotations"].Bool(true),
          static_cast<Appearances>(options["Appearances"].Choice({"Artwork", "All", "None"}))};
}

std::string WriteXfdf(const FdfDocument& fdf, const XfdfOptions& options) {
  XmlNode root{"xfdf"};
  root.Set("xmlns", "http://ns.adobe.com/xfdf/").Set("xml:space", "preserve");
  if (fdf.dict()["F"]) root.Add("f").Set("href", fdf.PdfFileName());
  if (const Obj id = fdf.dict()["ID"]; id.IsArray())
    root.Add("ids")
        .Set("original", EncodeHex(id.At(0).AsBytes()))
        .Set("modified", EncodeHex(id.At(1).AsBytes()));
  if (options.fields) WriteFields(fdf, root.Add("fields"));
  if (options.annotations) {
    XmlNode& list = root.Add("annots");
    for (const Obj& annot : fdf.Annotations()) {
      const AnnotType type = kAnnotSubtype.Get(annot);
      if (type != AnnotType::kUnknown && type != AnnotType::kWidget)
        list.children.push_back(WriteAnnotation(annot, annot["Page"].AsInt(), options));
    }
  }
  return root.SerializeDocument();
}

std::string WriteActionXfdf(const Action& action) {
  Document& document = action.document();
  const Obj link = document.NewDirect(Dict{{"Subtype", Name("Link")}, {"A", action.StoredIn(document)}});
  const FdfDocument scratch;
  XmlNode element{"link"};
  WriteProperties(AnnotationExporter(document, scratch).Export(link, 0), element);
  // A damaged file may give a page or a structure element as the action, and those are not exported.
  const XmlNode* activation = element.Find("OnActivation");
  return activation ? activation->Find("Action")->Serialize() : XmlNode{"Action"}.Serialize();
}

FdfDocument ReadXfdf(std::string_view xml) {
  const XmlNode root = ParseXfdf(xml);
  const FdfDocument fdf;
  if (const XmlNode* file = root.Find("f")) fdf.SetPdfFileName(file->Get("href").value_or(""));
  if (const XmlNode* ids = root.Find("ids")) {
    fdf.dict().Put("ID", Array{String(DecodeHex(ids->Get("original").value_or(""))),
                               String(DecodeHex(ids->Get("modified").value_or("")))});
  }
  if (const XmlNode* fields = root.Find("fields")) fdf.dict().Put("Fields", ReadFields(*fields));
  for (const char* list : {"annots", "add", "modify"}) ReadAnnotations(root, list, fdf);
  return fdf;
}

std::string_view WithoutDeclaration(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n\xEF\xBB\xBF"), text.size()));
  const size_t end = text.find("?>");
  return text.starts_with("<?xml ") && end != text.npos ? text.substr(end + 2) : text;
}

std::string XmlOrFileContent(const std::string& text) {
  const std::string_view xml = Trimmed(WithoutDeclaration(text));
  return xml.empty() || xml.front() == '<' ? std::string(xml) : ReadFile(text);
}

void ApplyXfdfCommands(const FdfDocument& fdf, std::string_view xml, std::string_view permitted_user) {
  // A trial reading, so that malformed commands change nothing.
  ReadXfdf(xml);
  std::multimap<std::string, Obj> named;
  for (const Obj& annot : fdf.Annotations()) named.emplace(annot["NM"].AsText(), annot);
  // False if the name is that of another author's annotation.
  const auto remove = [&](const std::string& name) {
    for (auto entry = named.find(name); !name.empty() && entry != named.end(); entry = named.find(name)) {
      if (!permitted_user.empty() && entry->second["T"].AsText() != permitted_user) return false;
      Unlist(fdf, entry->second);
      named.erase(entry);
    }
    return true;
  };
  const XmlNode root = ParseXfdf(xml);
  for (const XmlNode* command : root.Elements()) {
    const std::string_view verb = command->LocalName();
    for (const XmlNode* element : command->Elements()) {
      if (verb == "delete") remove(std::string(Trimmed(element->InnerText())));
      if (verb != "add" && verb != "modify" && verb != "annots") continue;
      const std::string name = element->Get("name").value_or("");
      if (!remove(name)) continue;
      if (const Obj annot = ReadAnnotation(*element, fdf)) named.emplace(name, annot);
    }
  }
}

}  // namespace corvex
