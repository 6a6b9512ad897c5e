/*
 * Finds the byte ranges that must still arrive before the page tree, the outline or a page can be
 * read. A Walk follows references from a starting object through the keys that its filter lets
 * pass, and notes the extent of an object that is not there instead of reading it. What lies
 * behind such an object shows only after its arrival, so the caller fetches and asks again until
 * the list is empty. Objects of finished pages are remembered and skipped.
 */
#include "pdf/missingparts.h"

#include "sdf/walk.h"

namespace corvex {
namespace {

// Some producers give all pages one dictionary that lists every image of the file.
constexpr size_t kFewXObjects = 4;

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::ranges::count(names, name) > 0;
}

bool MattersForDrawing(const Obj& dict, std::string_view key) {
  if (IsOneOf(key, {"Metadata", "PieceInfo"})) return false;
  // Annotations and other objects can point back to a page or the tree; following the keys of
  // these would draw in the rest of the document.
  if (IsOneOf(dict["Type"].AsName(), {"Page", "Pages", "Catalog"})) return false;
  const bool is_annotation = dict["Rect"].Exists() && dict["Subtype"].Exists();
  return !is_annotation || !IsOneOf(key, {"P", "Parent", "Dest", "A", "AA", "PA", "V", "FS", "Sound", "Movie",
                                          "3DD", "RichMediaContent"});
}

bool Mentions(ByteView content, const std::string& name) {
  const std::string token = '/' + name;
  for (size_t at = 0; (at = content.find(token, at)) != content.npos;) {
    at += token.size();
    // The name must end here: for Im1, "/Im1 Do" counts but "/Im10 Do" does not.
    if (at == content.size() || !std::isalnum(static_cast<unsigned char>(content[at]))) return true;
  }
  return false;
}

// Page::Resources would read them.
Obj ReferenceToResources(const Page& page) {
  for (const Obj& node : Lineage(page.obj())) {
    if (Obj resources = node["Resources"]; resources.Exists()) return resources;
  }
  return {};
}

}  // namespace

class MissingParts::Walk {
 public:
  using Matters = std::function<bool(const Obj& dict, std::string_view key)>;

  Walk(Document& document, Matters matters, const std::unordered_set<int>* known = nullptr)
      : m_origin(document.Attached<RemoteOrigin>()), m_matters(std::move(matters)), m_known(known) {}

  // Whether the object itself can be read; otherwise its bytes are noted.
  bool Has(const Obj& obj) {
    const Extent extent = m_origin.ExtentOf(obj.number());
    // An empty extent has nothing to wait for, so the object counts as there.
    if (extent.empty() || m_origin.file().Has(extent)) return true;
    missing.push_back(extent);
    return false;
  }

  void Follow(Obj start) {
    for (std::vector<Obj> pending{std::move(start)}; !pending.empty();) {
      const Obj obj = std::move(pending.back());
      pending.pop_back();
      // IsNew ends cycles, and Has must come before Items and Entries, which look inside the
      // object.
      if (obj.IsIndirect() && !(IsNew(obj.number()) && Has(obj))) continue;
      for (Obj& item : obj.Items()) pending.push_back(std::move(item));
      for (auto& [key, value] : obj.Entries()) {
        if (m_matters(obj, key)) pending.push_back(std::move(value));
      }
    }
  }

  std::vector<Extent> missing;
  std::unordered_set<int> seen;

 private:
  bool IsNew(int number) { return !(m_known && m_known->contains(number)) && seen.insert(number).second; }

  const RemoteOrigin& m_origin;
  Matters m_matters;
  const std::unordered_set<int>* m_known;
};

std::vector<Extent> MissingParts::OfPageTree() {
  Walk walk(m_document, [](const Obj&, std::string_view key) {
    return IsOneOf(key, {"Pages", "Kids", "Parent", "MediaBox", "CropBox", "Rotate"});
  });
  walk.Follow(m_document.Catalog());
  return walk.missing;
}

std::vector<Extent> MissingParts::OfOutline() {
  Walk walk(m_document, [](const Obj&, std::string_view key) {
    return IsOneOf(key, {"First", "Next", "Title", "Dest", "A", "D"});
  });
  walk.Follow(m_document.Catalog()["Outlines"]);
  return walk.missing;
}

std::vector<Extent> MissingParts::OfPage(const Page& page, bool is_wanted) {
  const Obj resources = ReferenceToResources(page);
  const auto matters = [&](const Obj& dict, std::string_view key) {
    // A form may refer to the page's own resources. Following them from there would fetch every
    // XObject, which the selection below avoids.
    return MattersForDrawing(dict, key) && !(key == "Resources" && dict["Resources"] == resources);
  };
  Walk walk(m_document, matters, &m_drawable);
  walk.Follow(page.Contents());
  const bool has_content = walk.missing.empty();
  // An unwanted page is only watched, so its missing content is enough to wait for. A wanted one
  // goes on, to gather more for the same request.
  if (!has_content && !is_wanted) return walk.missing;

  for (const Obj& part : {page.obj()["Annots"], page.obj()["Group"], m_document.Catalog()["OCProperties"]})
    walk.Follow(part);
  if (!walk.Has(resources)) return walk.missing;
  for (const auto& [kind, named] : resources.Entries()) {
    // Up to four XObjects are followed without a choice; from five on, a wanted page takes only
    // those that its content names. If the content is not there yet, none is chosen, but the
    // content's own extent keeps the list from being empty, so the page is looked at again.
    if (!is_wanted || kind != "XObject" || !walk.Has(named) || named.size() <= kFewXObjects) {
      walk.Follow(named);
    } else if (has_content) {
      const Bytes content = page.ContentData();
      for (const auto& [name, xobject] : named.Entries()) {
        if (Mentions(content, name)) walk.Follow(xobject);
      }
    }
  }
  // Only a complete walk may be remembered. Otherwise objects whose children are still to come
  // would be skipped the next time, and the page would seem finished too early.
  if (walk.missing.empty()) m_drawable.merge(walk.seen);
  return walk.missing;
}

}  // namespace corvex
