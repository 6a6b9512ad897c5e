/*
 * Builds a PrinterMode from a set of print options. Code reads each coded setting and holds it to
 * its range, while the constructor's body deals with the scale, whose limits depend on the
 * scaling, and with settings that may stay empty.
 */
#include "render/printermode.h"

namespace corvex {
namespace {

// In PDF points, 72 to the inch: 8.5 by 11 becomes 612 by 792.
constexpr Point Inches(double width, double height) {
  return {width * 72, height * 72};
}

constexpr Point Millimetres(double width, double height) {
  return Inches(width / 25.4, height / 25.4);
}

// From code 1 on, in the order that printer drivers have long used.
constexpr PrinterMode::Paper kPapers[] = {
    {"Letter", Inches(8.5, 11)},       {"Letter", Inches(8.5, 11)},   {"Tabloid", Inches(11, 17)},
    {"Ledger", Inches(17, 11)},        {"Legal", Inches(8.5, 14)},    {"Statement", Inches(5.5, 8.5)},
    {"Executive", Inches(7.25, 10.5)}, {"A3", Millimetres(297, 420)}, {"A4", Millimetres(210, 297)},
    {"A4", Millimetres(210, 297)},     {"A5", Millimetres(148, 210)}, {"B4", Millimetres(257, 364)},
    {"B5", Millimetres(182, 257)},     {"Folio", Inches(8.5, 13)}};

constexpr int kMaxCopies = 9999, kMaxDpi = 9600;
constexpr double kMaxScale = 1000;

// An integer or an enumeration.
template <class T>
T Code(const Options& options, const char* key, T fallback, T first, T last) {
  const int code = options[key].Int(static_cast<int>(fallback));
  // Checked before the cast, because JobOptions later indexes its tables with some of these
  // enumerations.
  Require(code >= static_cast<int>(first) && code <= static_cast<int>(last), "The print option ", key,
          " must be ", static_cast<int>(first), " to ", static_cast<int>(last));
  return static_cast<T>(code);
}

}  // namespace

PrinterMode::PrinterMode(const Options& options)
    : scaling(Code(options, "ScaleType", Scaling::kShrink, Scaling::kCustom, Scaling::kShrink)),
      scale(options["ScaleValue"].Number(1)),
      auto_center(options["AutoCenter"].Bool(true)),
      auto_rotate(options["AutoRotate"].Bool(true)),
      content(Code(options, "PrintContent", Content::kPrintedAnnotations, {}, Content::kAllAnnotations)),
      copies(std::max(1, Code(options, "CopyCount", 0, 0, kMaxCopies))),
      dpi(Code(options, "DPI", 0, 0, kMaxDpi)),
      duplex(Code(options, "Duplexing", {}, {}, Duplex::kShortEdge)),
      color(Code(options, "OutputColor", {}, {}, Color::kBlackAndWhite)),
      quality(Code(options, "OutputQuality", {}, {}, Quality::kHigh)) {
  // Only kCustom uses the scale, so with another ScaleType any ScaleValue passes.
  Require(scaling != Scaling::kCustom || (scale >= 1 / kMaxScale && scale <= kMaxScale),
          "The print scale must be 0.001 to 1000");
  // Code 0 leaves the paper empty, and code 9 takes kPapers[8], A4. T is spelled out because the
  // size_t of std::size would clash with the int zeros.
  if (const int code = Code<int>(options, "PaperSize", 0, 0, std::size(kPapers))) paper = kPapers[code - 1];
  // Absent is not the same as 0: without the key a paper keeps its own way round, with 0 it is
  // made portrait.
  if (options["Orientation"]) orientation = Code(options, "Orientation", {}, {}, Orientation::kLandscape);
  if (options["Collation"]) collate = options["Collation"].Bool();
}

}  // namespace corvex
