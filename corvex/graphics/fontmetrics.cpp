// Installs the handlers of MuPDF's hooks (base/muhooks.h): pdf_add_hmtx, pdf_add_vmtx.
// MuPDF grows a font's table of widths by 16 entries at a time, which copies the table again for every 16
// widths: a /W array of a million widths took minutes wherever reallocation copies. Each addition is hooked
// here (base/muhooks.h), and a full table of some size doubles its room first.
#include "base/mufields.h"
#include "base/muhooks.h"

namespace corvex {
namespace {

constexpr int kMetricsStep = 1 << 10;

const MuInstall kAddHorizontal(mu::pdf_add_hmtx,
                               [](fz_context* context, pdf_font_desc* font, int low, int high, int width) {
                                 MuMakeRoomForWidth(context, font, false, kMetricsStep);
                                 mu::pdf_add_hmtx.own(context, font, low, high, width);
                               });

const MuInstall kAddVertical(mu::pdf_add_vmtx, [](fz_context* context, pdf_font_desc* font, int low, int high,
                                                  int x, int y, int width) {
  MuMakeRoomForWidth(context, font, true, kMetricsStep);
  mu::pdf_add_vmtx.own(context, font, low, high, x, y, width);
});

}  // namespace
}  // namespace corvex
