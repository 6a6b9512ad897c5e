// What a document holds, sorted by the role that each object plays. The rules judge these lists.
#pragma once

#include <map>
#include <set>

#include "graphics/fontembedding.h"
#include "sdf/document.h"
#include "structure/pdfa/level.h"
#include "structure/pdfa/xmp.h"

namespace corvex::pdfa {

enum class Role {
  kTrailer,
  kCatalog,
  kContainer,  // Any array, dictionary or stream that the trailer leads to.
  kStream,
  kPage,
  kAnnotation,  // In the context of its page.
  kField,
  kForm,    // The interactive form.
  kAction,  // In the context of the array or dictionary that holds it.
  kFileSpec,
  kLayerConfiguration,
  kStructureElement,
  kMetadata,
  kOutputIntent,

  // What content uses, in the context of the page that first does. Unused resources are exempt.
  kExtGState,
  kImage,
  kFormXObject,
  kPostScript,
  kColorSpace,
  kProfile,
  kFont,
  kTransparentPage,

  // Content (a page, a stream or a Type 3 font), in the context of its resources, that has one of these.
  kDeviceGray,
  kDeviceRgb,
  kDeviceCmyk,
  kOverprintedProfile,
  kUnknownOperator,
  kUnknownIntent,
  kBadInlineImage,
  kInheritedResource,
  kDeepNesting,
  kBadLanguage,
  kUnreadableContent,

  // Content or an indirect object that is written with one of these.
  kBadHexString,
  kBadNumber,
  kLongString,
  kLongName,
  kBadObjectFrame,
  kBadStreamFrame,
  kWrongLength,

  // The trailer, if the file has one of these.
  kBadHeader,
  kNoBinaryComment,
  kDataAfterEnd,
  kBadXRef,
  kXRefStream,
  kDifferentIds,
};

class Survey;

struct Subject {
  Obj operator[](Key key) const { return obj[key]; }
  Document& document() const { return obj.document(); }

  Obj obj, context;
  const Survey& survey;
};

// A page, or a stream of content, and the resources that its names refer to.
struct Content {
  Bytes Data() const;

  Obj holder, resources;
  // Where its resources belong: the holder, or the font of a Type 3 glyph.
  Obj owner;
};

struct FontFacts {
  // The codes that are shown at all, and those that leave a mark.
  FontUse shown;
  std::set<uint32_t> drawn;
  std::map<uintptr_t, Content> contents;
  // Null unless a sound program is embedded.
  FontProgramPtr program;
};

class Survey {
 public:
  // `file` is what the document was opened from, and must outlast the survey. `depth` counts the files that
  // it is embedded in.
  Survey(Document& document, ByteView file, Level level, int depth = 0);
  Survey(const Survey&) = delete;

  Document& document() const { return m_document; }
  ByteView file() const { return m_file; }
  Level level() const { return m_level; }
  int part() const { return PartOf(m_level); }
  int depth() const { return m_depth; }
  // The colour components of the PDF/A output intent; 0 without one.
  size_t intent_components() const { return m_intentComponents; }

  const std::vector<Subject>& All(Role role) const;
  const FontFacts& FactsOf(const Obj& font) const { return m_fonts.at(font.Identity()); }
  // Null for what is no well-formed packet.
  const XmpPacket* PacketOf(const Obj& metadata) const;
  const XmpPacket* MainPacket() const { return PacketOf(m_document.Catalog()["Metadata"]); }
  // The first Separation space that is used with this colorant.
  Obj SeparationNamed(const std::string& name) const;
  bool IsAssociated(const Obj& file_spec) const { return m_associated.contains(file_spec.Identity()); }

  // For the scanners. An object has a role once, and Add tells whether it is new in it.
  bool Add(Role role, const Obj& obj, const Obj& context = {});
  FontFacts& AddFont(const Obj& font, const Obj& page);
  void AddSeparation(const Obj& space) { m_separations.emplace(space.At(1).AsName(), space); }

 private:
  void AddContainer(const Obj& container);
  void AddActions(const Obj& holder);
  void AddCatalog(const Obj& catalog);

  Document& m_document;
  ByteView m_file;
  Level m_level;
  int m_depth;
  size_t m_intentComponents = 0;
  std::map<Role, std::vector<Subject>> m_subjects;
  std::set<std::tuple<Role, uintptr_t, uintptr_t>> m_known;
  std::map<uintptr_t, FontFacts> m_fonts;
  std::map<std::string, Obj> m_separations;
  std::set<uintptr_t> m_associated;
  mutable std::map<uintptr_t, std::optional<XmpPacket>> m_packets;
};

// Empty for a stream that cannot be decoded.
Bytes DataOrNothing(const Obj& stream);
// Whether a list of words that are set apart by single spaces has this one.
bool IsListed(std::string_view word, std::string_view words);

}  // namespace corvex::pdfa
