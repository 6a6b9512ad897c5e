// MuPDF grows a font's table of widths by 16 entries at a time, which copies the table again for every 16
// widths: a /W array of a million widths took minutes wherever reallocation copies. Each addition is hooked
// here (base/muhooks.h), and a full table of some size doubles its room first.
#include <climits>

#include "base/muhooks.h"

namespace corvex {
namespace {

constexpr int kMetricsStep = 1 << 10;

template <class Metric>
void MakeRoom(fz_context* context, Metric*& metrics, int length, int& capacity) {
  if (length + 1 < capacity || capacity < kMetricsStep || capacity > INT_MAX / 2) return;
  metrics = fz_realloc_array(context, metrics, 2 * capacity, Metric);
  capacity *= 2;
}

const MuInstall kAddHorizontal(mu::pdf_add_hmtx,
                               [](fz_context* context, pdf_font_desc* font, int low, int high, int width) {
                                 MakeRoom(context, font->hmtx, font->hmtx_len, font->hmtx_cap);
                                 mu::pdf_add_hmtx.own(context, font, low, high, width);
                               });

const MuInstall kAddVertical(mu::pdf_add_vmtx, [](fz_context* context, pdf_font_desc* font, int low, int high,
                                                  int x, int y, int width) {
  MakeRoom(context, font->vmtx, font->vmtx_len, font->vmtx_cap);
  mu::pdf_add_vmtx.own(context, font, low, high, x, y, width);
});

}  // namespace
}  // namespace corvex
