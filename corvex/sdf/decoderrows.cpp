// Installs the handlers of MuPDF's hooks (base/muhooks.h): fz_open_faxd, fz_open_predict.
// A decoder of rows allocates its row, and the row before it, when it is opened, whatever the data behind it
// (7.4.4.4, 7.4.6): a content stream of a few kilobytes that declares 2^30 CCITT columns held 1.4 GB each
// time it was read, and a CCITT row is only a bit of data away from the next. Every stream of every caller is
// opened through these, so rows wider than any real page are refused here.
#include "base/muhooks.h"

namespace corvex {
namespace {

// A row of 131072 CCITT pixels is 109 inches at 1200 dpi; a predictor's 16 MiB row is 2^22 pixels of 16-bit
// CMYK. MuPDF keeps three of those.
constexpr int kMaxFaxColumns = 1 << 17;
constexpr double kMaxPredictorRowBytes = 1 << 24;

fz_stream* OpenFax(fz_context* context, fz_stream* chain, int k, int end_of_line, int encoded_byte_align,
                   int columns, int rows, int end_of_block, int black_is_1) {
  if (columns > kMaxFaxColumns)
    MuThrow(context, MuFault::kGeneric, "The CCITT data's rows of %d columns are wider than %d", columns,
            kMaxFaxColumns);
  return mu::fz_open_faxd.own(context, chain, k, end_of_line, encoded_byte_align, columns, rows, end_of_block,
                              black_is_1);
}

const MuInstall kOpenFax(mu::fz_open_faxd, OpenFax);

fz_stream* OpenPredictor(fz_context* context, fz_stream* chain, int predictor, int columns, int colors,
                         int bits) {
  // In doubles, since each of the three can be any int.
  const double row_bytes = 1.0 * columns * colors * bits / 8;
  if (predictor > 1 && row_bytes > kMaxPredictorRowBytes)
    MuThrow(context, MuFault::kGeneric, "The predictor's rows of %d columns are wider than %lld bytes",
            columns, static_cast<long long>(kMaxPredictorRowBytes));
  return mu::fz_open_predict.own(context, chain, predictor, columns, colors, bits);
}

const MuInstall kOpenPredictor(mu::fz_open_predict, OpenPredictor);

}  // namespace
}  // namespace corvex
