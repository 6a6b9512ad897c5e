/*
 * Gathers the pieces of a Quire archive and writes them out. Appearances are drawn to SVG as soon
 * as they are added, each on a page of its own scratch document, so the source is not needed
 * afterwards. Pages and the description are only kept until Finish, which adds their files beside
 * the appearances and builds the manifest from the names of the entries. Finish works on a copy of
 * the list of files and changes nothing in the writer.
 */
#include "convert/quire.h"

#include <nlohmann/json.hpp>

#include "content/contentwriter.h"
#include "convert/export/svg.h"
#include "forms/xmlobjects.h"
#include "sdf/document.h"

namespace corvex {
namespace {

constexpr int kVersion = 1;
constexpr double kAppearanceDpi = 300;
// Indexed by the value of AppearanceReference::kind, so the order must match that enumeration.
constexpr const char* kKindNames[] = {"Normal", "Rollover", "Down"};

// The two overloads match the two types that an appearance's key can hold; Finish picks one
// through std::visit.
nlohmann::json Describe(const AppearanceReference& reference) {
  nlohmann::json entry{{"objnum", reference.number},
                       {"gennum", reference.generation.value_or(0)},
                       {"annotationState", kKindNames[static_cast<int>(reference.kind)]}};
  if (reference.state) entry["appearanceState"] = *reference.state;
  return entry;
}

nlohmann::json Describe(const std::string& id) {
  return {{"id", id}};
}

// Adds its files, and returns what the manifest says of it.
nlohmann::json Enter(const QuirePage& page, std::vector<ZipEntry>& files) {
  // Returns a copy of the name, since the next file may move the entries of the vector. The last
  // argument is false only for JPEG data, which is compressed already.
  const auto add = [&](std::string_view folder, std::string_view extension, const Bytes& data) {
    return files.emplace_back(Concat(folder, '/', page.number, extension), data, extension != ".jpg").name;
  };
  nlohmann::json entry{{"number", page.number},
                       {"width", page.width},
                       {"height", page.height},
                       {"file", add("pages", ".svg", page.svg)},
                       {"text", add("text", ".json", page.text)}};
  // Either thumbnail may be missing, and its key is then left out. Any after the second are
  // ignored.
  if (page.thumbnails.size() > 0) entry["thumbnail"] = add("thumbs", ".jpg", page.thumbnails[0]);
  if (page.thumbnails.size() > 1) entry["largeThumbnail"] = add("thumbs/large", ".jpg", page.thumbnails[1]);
  return entry;
}

nlohmann::json Enter(const QuireDescription& description, std::vector<ZipEntry>& files) {
  nlohmann::json entries{{"title", description.title}, {"outline", nlohmann::json::array()}};
  for (const auto& [title, level, page] : description.outline)
    entries["outline"].push_back({{"title", title}, {"level", level}, {"page", page}});
  if (!description.xfdf.empty())
    entries["annotations"] = files.emplace_back("annotations.xfdf", description.xfdf).name;
  return entries;
}

}  // namespace

void QuireWriter::AddAppearance(Document& source, const AppearanceReference& reference) {
  const DocumentPtr scratch = Document::Create();
  // The form belongs to `scratch`, which therefore has to live until AddForm has drawn it.
  const Obj form = ImportAppearance(*scratch, source, reference);
  const Rect rect = form ? source.Object(static_cast<int>(reference.number))["Rect"].AsRect() : Rect{};
  m_appearances.push_back({reference, AddForm(form, rect.Width(), rect.Height())});
}

void QuireWriter::AddAppearance(const AppearanceString& appearance) {
  const DocumentPtr scratch = Document::Create();
  const Obj form = DecodeAppearance(*scratch, appearance.text)["N"];
  // An "N" that is a dictionary of several states is refused too, as there is no telling which to
  // draw.
  Require(form.IsStream(), "The appearance \"", appearance.id, "\" has no normal appearance stream");
  m_appearances.push_back({appearance.id, AddForm(form, appearance.width, appearance.height)});
}

Bytes QuireWriter::Finish(const std::string& password) const {
  nlohmann::json manifest{
      {"format", "quire"}, {"version", kVersion}, {"appearances", nlohmann::json::array()}};
  for (const auto& [key, picture] : m_appearances) {
    nlohmann::json entry = std::visit([](const auto& named) { return Describe(named); }, key);
    // An appearance with nothing to draw keeps its entry, with null for the file and 0 for its
    // size.
    entry["file"] = picture.file.empty() ? nlohmann::json() : nlohmann::json(picture.file);
    entry["width"] = picture.width;
    entry["height"] = picture.height;
    manifest["appearances"].push_back(std::move(entry));
  }
  // The manifest comes first in the archive but is filled in last, because the files of the pages
  // and the description are named only as they are entered.
  std::vector<ZipEntry> entries{{"manifest.json"}};
  entries.insert(entries.end(), m_files.begin(), m_files.end());
  for (const QuirePage& page : m_pages) manifest["pages"].push_back(Enter(page, entries));
  if (m_description) manifest.update(Enter(*m_description, entries));
  // Invalid UTF-8, in a title for instance, is replaced instead of making dump throw.
  entries.front().data = manifest.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  return WriteZip(entries, password);
}

// The form is one of a scratch document, which gets a page to draw it on.
QuireWriter::Picture QuireWriter::AddForm(const Obj& form, double width, double height) {
  // The bounds of the form once its own matrix is applied: a box of 100 x 20 under a quarter turn
  // counts as 20 x 100.
  const Rect own = form["Matrix"].AsMatrix().Apply(form["BBox"].AsRect());
  if (own.IsEmpty()) return {};
  // Unless both sides are positive the form keeps its own size, and the mapping below merely moves
  // it to the origin. Otherwise it is stretched to fit: 100 x 50 drawn into 200 x 50 becomes twice
  // as wide.
  const Rect box =
      width > 0 && height > 0 ? Rect{0, 0, width, height} : Rect{0, 0, own.Width(), own.Height()};
  // PDF draws a stream as a form only if its subtype says so.
  form.Put("Subtype", Name("Form"));
  const Page page = Page::Create(form.document(), box);
  ContentWriter(form.document())
      .DrawXObject(form, Matrix::Mapping(own, box))
      .PlaceOnPage(page.obj(), Placement::kOver);
  // The callers append to m_appearances only after this returns, so the size is the position the
  // appearance will have in the manifest. Names stay unique, with a gap where nothing was drawn.
  const std::string file = Concat("appearances/", m_appearances.size(), ".svg");
  m_files.push_back(
      {file, SvgElement(Scene::Of(ShownPage(page, false), SvgPictures({.dpi = kAppearanceDpi})))});
  return {file, page.Width(), page.Height()};
}

}  // namespace corvex
