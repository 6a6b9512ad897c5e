/*
 * Judges a file by the table of rules and, on request, mends it until it conforms or nothing more
 * helps. `Check` collects a `Survey` of the file and tests each rule on the subjects of its role.
 * `Convert` repeats a cycle of writing, reopening, checking and mending, so that each check sees a
 * real file, and flattens transparency as a last resort. The `Compliance` constructor runs one or
 * the other and then trims the faults to what the settings ask for. The other methods read that
 * result.
 */
#include "structure/pdfa/compliance.h"

#include "base/mupdf.h"
#include "sdf/options.h"
#include "sdf/save.h"
#include "sdf/security.h"
#include "structure/pdfa/flattening.h"
#include "structure/pdfa/metadata.h"
#include "structure/pdfa/rule.h"

namespace corvex::pdfa {
namespace {

// One mend often calls for another: an embedded font has other widths, a new appearance uses a font.
constexpr int kMaxRounds = 12;

// A missing password is the same as an empty one, and throws if it does not unlock the file.
DocumentPtr Open(ByteView file, ByteView password = {}) {
  const DocumentPtr document = Document::Open(file);
  Require(!document->NeedsPassword() || document->Attached<Security>().Unlock(password),
          "The document needs a password, and the one given is not right");
  return document;
}

// The version also keeps the writer from packing objects, which part 1 does not know.
Bytes Write(Document& document, Level level, bool linearized = false) {
  return SaveToBytes(
      document, {.drop_unused = true, .linearize = linearized, .header = PartOf(level) == 1 ? "1.4" : "1.7"});
}

// What cannot be examined does not conform.
bool Breaks(const Subject& subject, const Rule& rule) try {
  // Without a test, having the rule's role is the fault.
  return !rule.is_broken || rule.is_broken(subject);
} catch (const Error&) {
  return true;
}

// That of the indirect object that it lies in; 0 for the trailer.
int NumberOf(const Obj& obj) {
  return obj.IsIndirect() ? obj.number() : pdf_obj_parent_num(MuContext(), obj.raw());
}

Faults Check(const Survey& survey) {
  Faults faults;
  for (const Rule& rule : AllRules()) {
    if (!rule.levels.Has(survey.level())) continue;
    // A set, so that an object met as several subjects is listed once and the numbers come in
    // ascending order.
    std::set<int> numbers;
    for (const Subject& subject : survey.All(rule.role)) {
      if (Breaks(subject, rule)) numbers.insert(NumberOf(subject.obj));
    }
    // Number 0, the trailer, is left out of the list, but the code is entered all the same. {0, 5,
    // 9} gives 5 and 9, while {0} gives a fault with no objects.
    if (!numbers.empty()) faults[rule.code].assign(numbers.upper_bound(0), numbers.end());
  }
  return faults;
}

void Try(const std::function<void()>& mend) try { mend(); } catch (const Error&) {
  // The fault stays, and is reported.
}

// Returns whether anything changed.
bool Mend(const Survey& survey, const Faults& faults, const Settings& settings) {
  const uint64_t revision = survey.document().revision();
  // What is known of a font is stale once it has been mended, so the next round goes on with it.
  std::set<uintptr_t> stale_fonts;
  for (const Rule& rule : AllRules()) {
    // Excepted rules are skipped here but not in `Check`, so their faults still reach `Convert`.
    if (!rule.mend || !faults.contains(rule.code) || settings.exceptions.contains(rule.code)) continue;
    for (const Subject& subject : survey.All(rule.role)) {
      // The test is made again, because an earlier mend of this round may have cured the subject
      // already.
      if (stale_fonts.contains(subject.obj.Identity()) || !Breaks(subject, rule)) continue;
      const uint64_t before = survey.document().revision();
      Try([&] { rule.mend(subject); });
      if (rule.role == Role::kFont && survey.document().revision() != before)
        stale_fonts.insert(subject.obj.Identity());
    }
  }
  return survey.document().revision() != revision;
}

bool NeedsFlattening(const Faults& faults, const Settings& settings) {
  return std::ranges::any_of(faults, [&](const auto& fault) {
    return IsAboutTransparency(fault.first) && !settings.exceptions.contains(fault.first);
  });
}

// Each round judges the very bytes that a save would give.
Faults Convert(Bytes& file, DocumentPtr document, Level level, const Settings& settings) {
  // Encryption has to go before the first write, since the loop reopens the file without a
  // password.
  document->Attached<Security>().SetHandler(nullptr);
  Require(document->Catalog().IsDict(), "The document has no catalog");
  // The claim goes in before the first check and is withdrawn at the end if faults remain.
  WriteMetadata(*document, PartOf(level), level);
  // A version in the catalog can override the one in the header that `Write` sets.
  if (document->Catalog()["Version"]) document->Catalog().Erase("Version");
  Faults faults;
  bool has_flattened = false;
  // Rounds 0 to 11 may change the document, and round 12 just judges the last change. So `faults`
  // describes the bytes in `file` whenever the loop ends.
  for (int round = 0; round <= kMaxRounds; ++round) {
    file = Write(*document, level);
    document = Open(file);
    const Survey survey(*document, file, level);
    const Faults before = std::exchange(faults, Check(survey));
    if (round == kMaxRounds) break;
    // The same faults as in the round before mean that mending no longer helps, and a mend that
    // changed nothing has no need of another round. Both lead on to flattening.
    if (faults != before && Mend(survey, faults, settings)) continue;
    // The exchange lets flattening happen once. The loop then goes on, so that the flattened file
    // is checked and mended in its turn.
    if (!NeedsFlattening(faults, settings) || std::exchange(has_flattened, true)) break;
    // Last of all, so that the pictures show the mended pages.
    Try([&] { FlattenTransparency(survey, settings.dpi); });
  }
  if (!faults.empty()) {
    WriteMetadata(*document, PartOf(level), Level::kNone);
    file = Write(*document, level);
  }
  return faults;
}

}  // namespace

Settings Settings::From(const Options& options) {
  // The place of the text in this list becomes the `Level`, so the list must keep the order of
  // that enumeration.
  Settings settings{.level = static_cast<Level>(
                        options["Conformance"].Choice({"", "1a", "1b", "2a", "2b", "2u", "3a", "3b", "3u"})),
                    .password = options["Password"].Text(),
                    .max_objects = options["MaxRefObjs"].Int(),
                    .stops_at_first = options["FirstStop"].Bool()};
  for (const Options& code : options["Exceptions"].Items()) settings.exceptions.insert(code.Int());
  settings.dpi = options["DPI"].Int(settings.dpi);
  Require(settings.dpi > 0, "The option DPI must be positive");
  return settings;
}

Compliance::Compliance(bool converts, Bytes file, const Settings& settings) : m_file(std::move(file)) {
  const DocumentPtr document = Open(m_file, settings.password);
  // The level asked for comes first, then the one that the document claims, then 2b.
  m_level = settings.level == Level::kNone ? DeclaredLevel(*document) : settings.level;
  if (m_level == Level::kNone) m_level = Level::k2B;
  m_faults =
      converts ? Convert(m_file, document, m_level, settings) : Check(Survey(*document, m_file, m_level));

  // Exceptions go before the cut to one fault. With faults 201, 205 and 210 and an exception for
  // 201, stopping at the first leaves 205.
  for (const int code : settings.exceptions) m_faults.erase(code);
  if (settings.stops_at_first && !m_faults.empty())
    m_faults.erase(std::next(m_faults.begin()), m_faults.end());
  for (auto& [code, numbers] : m_faults) {
    // With a limit of 3, a list of 7 keeps its lowest 3 numbers, and `ObjectCount` then gives 3
    // too.
    if (settings.max_objects > 0) numbers.resize(std::min<size_t>(numbers.size(), settings.max_objects));
  }
}

int Compliance::ErrorAt(int index) const {
  return std::next(m_faults.begin(), CheckedIndex(index, m_faults.size(), "Error"))->first;
}

size_t Compliance::ObjectCount(int code) const {
  return m_faults.contains(code) ? m_faults.at(code).size() : 0;
}

int Compliance::ObjectAt(int code, int index) const {
  // An unknown code has a count of 0, so no index is within range, and `at` below is not reached
  // for it.
  const size_t at = CheckedIndex(index, ObjectCount(code), "Object");
  return m_faults.at(code)[at];
}

Bytes Compliance::Save(bool linearized) const {
  // Linearizing writes the file anew, whereas a plain save gives the very bytes that were judged.
  return linearized ? Write(*Open(m_file), m_level, true) : m_file;
}

std::string MessageOf(int code) {
  const auto rule = std::ranges::find(AllRules(), code, &Rule::code);
  return rule == AllRules().end() ? "" : rule->message;
}

// `depth` is handed on to the survey. A file that cannot be opened or examined counts as not
// embeddable and does not fail the caller.
bool IsEmbeddable(ByteView file, int depth) try {
  const DocumentPtr document = Open(file);
  const Level level = DeclaredLevel(*document);
  return (kPart1 | kPart2).Has(level) && Check(Survey(*document, file, level, depth)).empty();
} catch (const Error&) {
  return false;
}

}  // namespace corvex::pdfa
