// Installs the handlers of MuPDF's hooks (base/muhooks.h): pdf_load_type3_font, pdf_load_stream.
// MuPDF loads the procedure of a Type 3 glyph once for each code that names it, and an encoding can give one
// glyph all 256 codes. While a Type 3 font loads (its calls are hooked here, base/muhooks.h), a stream that
// it has loaded already is shared, so that the font holds each procedure once.
#include <map>
#include <utility>

#include "base/muhooks.h"

namespace corvex {
namespace {

// The streams loaded for the Type 3 font that this thread loads, by object number, each kept once.
class Procedures {
 public:
  Procedures() : m_outer(std::exchange(t_current, this)) {}
  ~Procedures() {
    t_current = m_outer;
    for (const auto& [number, buffer] : m_loaded) fz_drop_buffer(MuContext(), buffer);
  }
  Procedures(const Procedures&) = delete;

  static fz_buffer* Load(fz_context* context, pdf_obj* stream) {
    const int number = pdf_to_num(context, stream);
    if (!t_current || number <= 0) return mu::pdf_load_stream.own(context, stream);
    if (const auto found = t_current->m_loaded.find(number); found != t_current->m_loaded.end())
      return fz_keep_buffer(context, found->second);
    fz_buffer* loaded = mu::pdf_load_stream.own(context, stream);
    try {
      t_current->m_loaded.emplace(number, loaded);
      fz_keep_buffer(context, loaded);
    } catch (const std::bad_alloc&) {
      // It is then loaded again for the next code that names it.
    }
    return loaded;
  }

 private:
  static inline thread_local Procedures* t_current = nullptr;
  std::map<int, fz_buffer*> m_loaded;
  Procedures* m_outer;
};

pdf_font_desc* LoadType3Font(fz_context* context, pdf_document* document, pdf_obj* resources, pdf_obj* dict) {
  return MuCallback(context, [&] {
    const Procedures procedures;
    return Mu(mu::pdf_load_type3_font.own, document, resources, dict);
  });
}

const MuInstall kLoadType3Font(mu::pdf_load_type3_font, LoadType3Font);

const MuInstall kLoadStream(mu::pdf_load_stream, Procedures::Load);

}  // namespace
}  // namespace corvex
