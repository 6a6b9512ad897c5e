// MuPDF loads the procedure of a Type 3 glyph once for each code that names it, and an encoding can give one
// glyph all 256 codes. While a Type 3 font loads (the linker sends its calls here, WRAPPED in
// CMakeLists.txt), a stream that it has loaded already is shared, so that the font holds each procedure once.
#include <map>
#include <utility>

#include "base/mupdf.h"

extern "C" {
decltype(pdf_load_type3_font) __real_pdf_load_type3_font;
decltype(pdf_load_stream) __real_pdf_load_stream;
}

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
    if (!t_current || number <= 0) return __real_pdf_load_stream(context, stream);
    if (const auto found = t_current->m_loaded.find(number); found != t_current->m_loaded.end())
      return fz_keep_buffer(context, found->second);
    fz_buffer* loaded = __real_pdf_load_stream(context, stream);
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

}  // namespace

extern "C" pdf_font_desc* __wrap_pdf_load_type3_font(fz_context* context, pdf_document* document,
                                                     pdf_obj* resources, pdf_obj* dict) {
  static const MuHook hook(__func__);
  return MuCallback(context, [&] {
    const Procedures procedures;
    return Mu(__real_pdf_load_type3_font, document, resources, dict);
  });
}

extern "C" fz_buffer* __wrap_pdf_load_stream(fz_context* context, pdf_obj* stream) {
  static const MuHook hook(__func__);
  return Procedures::Load(context, stream);
}

}  // namespace corvex
