// MuPDF grows a font's table of widths by 16 entries at a time, which copies the table again for every 16
// widths: a /W array of a million widths took minutes wherever reallocation copies. The linker sends each
// addition here (WRAPPED in CMakeLists.txt), and a full table of some size doubles its room first.
#include <climits>

#include "base/mupdf.h"

extern "C" {
decltype(pdf_add_hmtx) __real_pdf_add_hmtx;
decltype(pdf_add_vmtx) __real_pdf_add_vmtx;
}

namespace corvex {
namespace {

constexpr int kMetricsStep = 1 << 10;

template <class Metric>
void MakeRoom(fz_context* context, Metric*& metrics, int length, int& capacity) {
  if (length + 1 < capacity || capacity < kMetricsStep || capacity > INT_MAX / 2) return;
  metrics = fz_realloc_array(context, metrics, 2 * capacity, Metric);
  capacity *= 2;
}

}  // namespace

extern "C" void __wrap_pdf_add_hmtx(fz_context* context, pdf_font_desc* font, int low, int high, int width) {
  static const MuHook hook(__func__);
  MakeRoom(context, font->hmtx, font->hmtx_len, font->hmtx_cap);
  __real_pdf_add_hmtx(context, font, low, high, width);
}

extern "C" void __wrap_pdf_add_vmtx(fz_context* context, pdf_font_desc* font, int low, int high, int x, int y,
                                    int width) {
  static const MuHook hook(__func__);
  MakeRoom(context, font->vmtx, font->vmtx_len, font->vmtx_cap);
  __real_pdf_add_vmtx(context, font, low, high, x, y, width);
}

}  // namespace corvex
