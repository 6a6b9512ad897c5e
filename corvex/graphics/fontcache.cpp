/*
 * Keeps the font models of a document and decides when they are out of date. ModelOf prefers a
 * model given to Keep, then one parsed earlier, and parses the dictionary otherwise. Watch records
 * the numbered objects a font is built of, so that WillChange can drop its parsed model or
 * distrust its growing one. Settle lets the growing fonts that lag write their objects.
 */
#include "graphics/fontcache.h"

#include "graphics/compositefont.h"
#include "graphics/simplefont.h"

namespace corvex {
namespace {

// From a Type 0 font down to its program.
constexpr int kWatchedDepth = 4;
constexpr const char* kWatchedKeys[] = {"DescendantFonts", "FontDescriptor", "Encoding",  "Differences",
                                        "ToUnicode",       "Widths",         "W",         "W2",
                                        "CIDToGIDMap",     "FontFile",       "FontFile2", "FontFile3"};

}  // namespace

void GrowingFont::Settle() {
  // The flags change after the writing, so a font whose Write throws still lags and is tried
  // again.
  Write();
  m_lags = false;
  m_trusted = true;
}

std::shared_ptr<FontModel> FontCache::ModelOf(const Font& font) {
  const Obj& dict = font.obj();
  if (const auto kept = m_kept.find(dict.Identity()); kept != m_kept.end() && kept->second.IsPresent())
    return kept->second.model;
  if (const auto found = m_entries.find(dict.Identity()); found != m_entries.end()) {
    Entry& entry = found->second;
    const uint64_t now = dict.document().revision();
    // An indirect dictionary is covered by WillChange. For a direct one, an entry of revision 7
    // asked for at 9 takes over 9 and compares the contents; if they are equal, the next call at 9
    // skips the comparison.
    if (dict.IsIndirect() || std::exchange(entry.revision, now) == now ||
        entry.snapshot == dict.Serialize()) {
      return entry.model;
    }
  }
  std::shared_ptr<FontModel> model;
  if (font.IsSimple()) {
    model = std::make_shared<SimpleFont>(dict);
  } else {
    model = std::make_shared<CompositeFont>(dict);
  }
  m_entries[dict.Identity()] = {model, dict.IsIndirect() ? "" : dict.Serialize(), dict.document().revision()};
  Watch(dict, dict.Identity(), 0);
  return model;
}

// The growing font is held by a bare pointer and must live as long as its entry.
void FontCache::Keep(const Font& font, std::shared_ptr<FontModel> model, GrowingFont& growing) {
  m_kept[font.obj().Identity()] = {std::move(model), &growing, font.obj(), font.PlainName(), font.type()};
  Watch(font.obj(), font.obj().Identity(), 0);
}

Font FontCache::Shared(const std::string& key, const std::function<Font()>& make) {
  if (const auto found = m_shared.find(key); found != m_shared.end()) return Font(found->second);
  const Font font = make();
  m_shared.emplace(key, font.obj());
  return font;
}

void FontCache::Watch(const Obj& obj, uintptr_t font, int depth) {
  // Registered before the depth is checked, so the font file at depth 4 still counts: Type 0 font
  // 0, array 1, CIDFont 2, descriptor 3, file 4.
  if (obj.IsIndirect()) m_watchers[obj.number()].insert(font);
  if (depth == kWatchedDepth) return;
  if (obj.IsArray() && obj.size() == 1) Watch(obj.At(0), font, depth + 1);
  if (!obj.IsDict()) return;
  for (const char* key : kWatchedKeys) Watch(obj[key], font, depth + 1);
}

void FontCache::WillChange(int number) {
  // What growing fonts write during Settle must not count as a change by somebody else, or it
  // would make them distrusted.
  if (m_settling) return;
  std::erase_if(m_shared, [&](const auto& shared) { return shared.second.number() == number; });
  const auto watchers = m_watchers.find(number);
  if (watchers == m_watchers.end()) return;
  for (const uintptr_t font : watchers->second) {
    m_entries.erase(font);
    if (const auto kept = m_kept.find(font); kept != m_kept.end()) kept->second.growing->Distrust();
  }
}

void FontCache::Settle() {
  if (std::exchange(m_settling, true)) return;
  // Clears the flag on every way out, exceptions included; left set, it would turn off WillChange
  // and Settle for good.
  const std::unique_ptr<bool, void (*)(bool*)> reset(&m_settling, [](bool* flag) { *flag = false; });
  for (const auto& [identity, kept] : m_kept) {
    if (kept.growing->lags() && kept.IsPresent()) kept.growing->Settle();
  }
}

}  // namespace corvex
