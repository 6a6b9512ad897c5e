#include "convert/quire.h"

#include <nlohmann/json.hpp>

#include "base/mupdf.h"
#include "content/contentwriter.h"
#include "forms/xmlobjects.h"
#include "sdf/document.h"

namespace corvex {
namespace {

constexpr int kVersion = 1;
constexpr const char* kKindNames[] = {"Normal", "Rollover", "Down"};

// Glyphs become paths, so that the picture needs no font.
Bytes SvgOf(const Page& page, const ListOptions& options) {
  const auto list = DisplayList::Of(page, options);
  const MuBuffer buffer(Mu(fz_new_buffer, 4096));
  const MuOutput output(Mu(fz_new_output_with_buffer, buffer.get()));
  const MuDevice device(
      Mu(fz_new_svg_device, output.get(), page.Width(), page.Height(), FZ_SVG_TEXT_AS_PATH, true));
  list->Play(device.get(), page.DefaultMatrix(true));
  Mu(fz_close_device, device.get());
  Mu(fz_close_output, output.get());
  return Bytes(ViewOf(buffer.get()));
}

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

}  // namespace

void QuireWriter::AddAppearance(Document& source, const AppearanceReference& reference) {
  const DocumentPtr scratch = Document::Create();
  const Obj form = ImportAppearance(*scratch, source, reference);
  const Rect rect = form ? source.Object(static_cast<int>(reference.number))["Rect"].AsRect() : Rect{};
  m_appearances.push_back({reference, AddForm(form, rect.Width(), rect.Height())});
}

void QuireWriter::AddAppearance(const AppearanceString& appearance) {
  const DocumentPtr scratch = Document::Create();
  const Obj form = DecodeAppearance(*scratch, appearance.text)["N"];
  Require(form.IsStream(), "The appearance \"", appearance.id, "\" has no normal appearance stream");
  m_appearances.push_back({appearance.id, AddForm(form, appearance.width, appearance.height)});
}

Bytes QuireWriter::Finish() const {
  nlohmann::json manifest{
      {"format", "quire"}, {"version", kVersion}, {"appearances", nlohmann::json::array()}};
  for (const auto& [key, picture] : m_appearances) {
    nlohmann::json entry = std::visit([](const auto& named) { return Describe(named); }, key);
    entry["file"] = picture.file.empty() ? nlohmann::json() : nlohmann::json(picture.file);
    entry["width"] = picture.width;
    entry["height"] = picture.height;
    manifest["appearances"].push_back(std::move(entry));
  }
  std::vector<ZipEntry> entries{
      {"manifest.json", manifest.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)}};
  entries.insert(entries.end(), m_files.begin(), m_files.end());
  return WriteZip(entries);
}

QuireWriter::Picture QuireWriter::AddPicture(std::string file, const Page& page, const ListOptions& options) {
  m_files.push_back({file, SvgOf(page, options)});
  return {std::move(file), page.Width(), page.Height()};
}

// The form is one of a scratch document, which gets a page to draw it on.
QuireWriter::Picture QuireWriter::AddForm(const Obj& form, double width, double height) {
  const Rect own = form["Matrix"].AsMatrix().Apply(form["BBox"].AsRect());
  if (own.IsEmpty()) return {};
  const Rect box =
      width > 0 && height > 0 ? Rect{0, 0, width, height} : Rect{0, 0, own.Width(), own.Height()};
  form.Put("Subtype", Name("Form"));
  const Page page = Page::Create(form.document(), box);
  ContentWriter(form.document())
      .DrawXObject(form, Matrix::Mapping(own, box))
      .PlaceOnPage(page.obj(), Placement::kOver);
  return AddPicture(Concat("appearances/", m_appearances.size(), ".svg"), page, {.caching = false});
}

}  // namespace corvex
