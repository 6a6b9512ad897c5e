/*
 * Prepares a signature dictionary and later patches the finished file in place. ReserveRoom runs
 * before saving and plants a marker and zeros. After saving, LocateRoom finds them in the bytes
 * and writes the true byte ranges over the marker, and FillRoom then writes the signature over the
 * zeros. Neither patch changes the file's length, so offsets stay valid, and the ranges must be in
 * place before the digest is taken because they are part of the signed bytes.
 */
#include "sign/sigdictionary.h"

#include <cstring>

#include "annots/annot.h"
#include "pdf/pagetree.h"
#include "sdf/objprinter.h"

namespace corvex {
namespace {

Dict Reference(const char* method, Dict parameters, const Obj& data = {}) {
  parameters.entries.emplace_back("Type", Name("TransformParams"));
  parameters.entries.emplace_back("V", Name("1.2"));
  return {{"Type", Name("SigRef")},
          {"TransformMethod", Name(method)},
          {"TransformParams", parameters},
          {"Data", data}};
}

// An approval signature can restrict the document only through its lock (table 236).
void PutIntoLock(const SignatureField& field, DocumentPermissions permissions) {
  if (permissions == DocumentPermissions::kUnrestricted) return field.obj()["Lock"].Erase("P");
  // A lock that includes no fields locks none, so it merely carries the permissions. SetLock fails
  // if the field is signed already.
  if (!field.obj()["Lock"].IsDict()) field.SetLock(LockAction::kInclude, {});
  field.obj()["Lock"].Put("P", static_cast<int>(permissions));
}

}  // namespace

void WriteReferences(const SignatureField& field, bool certifies,
                     std::optional<DocumentPermissions> permissions) {
  using enum DocumentPermissions;
  const Obj catalog = field.document().Catalog();
  Array references;
  if (certifies) {
    // A certifying signature has to state a level, so kUnrestricted becomes kAnnotate here.
    // Without a wish it is kFillAndSign.
    const DocumentPermissions level = Stricter(permissions.value_or(kFillAndSign), kAnnotate);
    references.items.emplace_back(Reference("DocMDP", {{"P", static_cast<int>(level)}}));
    catalog.EnsureDict("Perms").Put("DocMDP", field.dictionary());
  } else if (permissions) {
    PutIntoLock(field, *permissions);
  }
  // Read after PutIntoLock, so that the reference repeats the permissions just written there.
  if (const Obj lock = field.obj()["Lock"]; lock.IsDict())
    references.items.emplace_back(Reference(
        "FieldMDP", {{"Action", lock["Action"]}, {"Fields", lock["Fields"]}, {"P", lock["P"]}}, catalog));
  if (!references.items.empty()) field.dictionary().Put("Reference", references);
}

void EnsureWidget(const SignatureField& field) {
  const std::optional<Page> page = PagesOf(field.document()).Find(1);
  // A document without pages, or a field that is a direct object, is left without a widget.
  if (!page || !field.obj().IsIndirect() || !field.field().Widgets().empty()) return;
  const Annot widget(field.field().AddWidget({}));
  widget.SetFlag(AnnotFlag::kLocked, true);
  AppendAnnot(*page, widget);
}

int64_t ReserveRoom(const Obj& dictionary, size_t room) {
  uint32_t random = 0;
  std::memcpy(&random, RandomBytes(sizeof random).data(), sizeof random);
  // The sum lies between 900000000000 and 904294967295, so it has 12 digits whatever the random
  // part. That leaves space for any real offset of up to 12 digits, and the random part makes a
  // chance match in the file unlikely.
  const int64_t marker = 900'000'000'000 + random;
  // Erased and put back after the byte ranges, because LocateRoom looks for the contents behind
  // them.
  dictionary.Erase("Contents");
  dictionary.Put("ByteRange", Array{0, marker, marker, marker});
  dictionary.Put("Contents", String(Bytes(room, '\0')));
  return marker;
}

SignedSpan LocateRoom(Bytes& file, int64_t marker, size_t room) {
  const Bytes numbers = Concat(marker, ' ', marker, ' ', marker), empty = HexString(Bytes(room, '\0'));
  // Takes the last match, as the new signature is the latest thing written. If the marker is
  // missing, the second search starts at npos and fails too, so one check covers both.
  const size_t numbers_at = file.rfind(numbers), gap_start = file.find(empty, numbers_at);
  Require(gap_start != file.npos, "The room for the signature did not reach the file");
  const SignedSpan span{gap_start, gap_start + empty.size(), file.size()};
  Bytes ranges = Concat(span.gap_start, ' ', span.gap_end, ' ', span.end - span.gap_end);
  // Spaces make up the width. With a gap from 1000 to 1010 in a file of 1500 bytes, the 38
  // characters of the marker become "1000 1010 490" and 25 spaces.
  ranges.resize(numbers.size(), ' ');
  file.replace(numbers_at, numbers.size(), ranges);
  return span;
}

Bytes FillRoom(Bytes& file, const SignedSpan& span, ByteView contents) {
  Require(contents.size() <= span.room(), "The signature has ", contents.size(),
          " bytes, but there is room for only ", span.room());
  Bytes padded(contents);
  padded.resize(span.room());
  Bytes text = HexString(padded);
  // A string of an odd length keeps its last zero.
  text.insert(text.size() - 1, span.gap_end - span.gap_start - text.size(), '0');
  // The text is now exactly as long as the gap, brackets included, so nothing behind it moves.
  file.replace(span.gap_start, text.size(), text);
  return padded;
}

}  // namespace corvex
