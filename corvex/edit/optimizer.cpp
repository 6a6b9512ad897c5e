/*
 * Shrinks a document in place, and separately writes a copy made for viewers. Optimizing first
 * walks the containers reachable from the catalog to rewrite weakly filtered streams, then merges
 * duplicates, and only then surveys which images and fonts are in use. That one survey drives the
 * image optimizers, the embedding and the subsetting, and unused objects are left for the next
 * full save to drop.
 */
#include "edit/optimizer.h"

#include "edit/duplicates.h"
#include "edit/usage.h"
#include "render/thumbnails.h"
#include "sdf/save.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

constexpr int kDefaultThumbnailSize = 256;

// Several fonts may share one program, so the users are grouped by the identity of the program and
// handed over together. Subsetting for one of them alone would take away glyphs that the others
// show. One open font among the users keeps the whole program.
void SubsetFonts(const ResourceUsage& usage) {
  std::map<uintptr_t, std::vector<FontUse>> by_program;
  for (const auto& [identity, use] : usage.fonts) {
    if (const Obj program = use.font.ProgramStream()) by_program[program.Identity()].push_back(use);
  }
  for (const auto& [program, users] : by_program) {
    const auto is_open = [&](const FontUse& use) {
      return usage.open_fonts.contains(use.font.obj().Identity());
    };
    if (std::ranges::none_of(users, is_open)) SubsetProgram(users);
  }
}

// Metadata stays readable for programs that know nothing of PDF (14.3.2).
void Compress(const Obj& stream) {
  // An empty list passes the test below too, so an unfiltered stream is rewritten like a weakly
  // filtered one. ASCII85Decode followed by DCTDecode does not pass, since one of the two is not
  // weak.
  const std::vector<Obj> filters = OneOrMany(stream["Filter"]);
  const auto is_weak = [](const Obj& filter) {
    return filter.IsName("ASCIIHexDecode") || filter.IsName("ASCII85Decode") || filter.IsName("LZWDecode");
  };
  if (stream["Type"].IsName("Metadata") || stream["Subtype"].IsName("Image") ||
      !std::ranges::all_of(filters, is_weak))
    return;
  stream.SetStreamData(stream.StreamData());
}

}  // namespace

void Optimizer::Optimize(Document& document) const {
  document.Settle();
  VisitContainers(document.Catalog(), [&](const Obj& container) {
    if (remove_private_data) container.Erase("PieceInfo");
    if (container.IsStream()) Compress(container);
    return true;
  });
  MergeDuplicates(document);

  // Taken after the merge, so that it lists the objects that remain.
  const ResourceUsage usage = SurveyUsage(document);
  for (const auto& [identity, use] : usage.images) {
    try {
      const SampleLayout layout = use.image.Layout();
      // Indexed samples have one component but are palette indices, so they count as colour. A
      // DeviceGray image goes to `mono` with 1 bit per sample and to `gray` with 8, and so does an
      // image without a colour space.
      const bool has_one_ink = !layout.space || (layout.space->components() == 1 &&
                                                 layout.space->type() != ColorSpace::Type::kIndexed);
      (!has_one_ink ? color : layout.bits == 1 ? mono : gray).Optimize(use);
    } catch (const Error&) {
      // An image that cannot be read is left as it is.
    }
  }
  // Embedding comes before subsetting, which looks for a program stream in each font and passes
  // over fonts that have none.
  for (const auto& [identity, use] : usage.fonts) {
    if (embed_fonts && !use.codes.empty() && !use.font.IsEmbedded()) EmbedFont(use);
  }
  // An incomplete survey may miss codes that are in use, and their glyphs would be lost.
  if (subset_fonts && usage.is_complete) SubsetFonts(usage);
  DropUnusedInNextFullSave(document);
}

Bytes SaveForViewers(Document& document, const Options& options) {
  // A size of 0 turns the thumbnails off.
  const int size = options["ThumbnailSize"].Int(kDefaultThumbnailSize);
  const DocumentPtr copy = CopyDocument(document);
  if (size != 0) GenerateThumbnails(*copy, size);
  return SaveToBytes(*copy, {.drop_unused = true, .linearize = true});
}

}  // namespace corvex
