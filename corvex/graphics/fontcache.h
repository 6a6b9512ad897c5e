#pragma once

#include <functional>
#include <map>

#include "graphics/fontmodel.h"
#include "sdf/document.h"

namespace corvex {

// A font whose objects follow its use. They are written only when somebody is about to read them.
class GrowingFont {
 public:
  virtual ~GrowingFont() = default;

  bool lags() const { return m_lags; }
  void Settle();
  // Somebody else (an undo, an optimizer) has changed its objects, so they may lack what it has noted.
  void Distrust() { m_trusted = false; }

 protected:
  void NoteGrowth(bool has_grown) { m_lags |= has_grown || !m_trusted; }
  virtual void Write() = 0;

 private:
  bool m_lags = true, m_trusted = true;
};

// A document's font models. A parsed one is dropped when one of its objects changes.
class FontCache final : public Attachment {
 public:
  std::shared_ptr<FontModel> ModelOf(const Font& font);
  // The model stays for as long as the document does.
  void Keep(const Font& font, std::shared_ptr<FontModel> model, GrowingFont& growing);

  // The font made under this key before, unless it has been changed or removed since; otherwise a new one.
  Font Shared(const std::string& key, const std::function<Font()>& make);

  void WillChange(int number) override;
  void Settle() override;

 private:
  struct Entry {
    std::shared_ptr<FontModel> model;

    // A direct dictionary changes without a number of its own, so it is compared after each change.
    Bytes snapshot;
    uint64_t revision = 0;
  };

  struct Kept {
    // An undo may have removed the font, and its number may be another object's by now.
    bool IsPresent() const {
      return dict.IsDict() && Font(dict).PlainName() == name && Font(dict).type() == type;
    }

    std::shared_ptr<FontModel> model;
    GrowingFont* growing;
    Obj dict;
    std::string name;
    Font::Type type;
  };

  void Watch(const Obj& obj, uintptr_t font, int depth);

  std::unordered_map<uintptr_t, Entry> m_entries;  // By Obj::Identity.
  std::map<int, std::set<uintptr_t>> m_watchers;
  std::map<uintptr_t, Kept> m_kept;
  std::map<std::string, Obj> m_shared;
  bool m_settling = false;
};

}  // namespace corvex
