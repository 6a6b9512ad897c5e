#pragma once

#include "sdf/options.h"

namespace corvex {

// How a document is to be printed. docs/printing.md lists the keys and codes.
struct PrinterMode {
  enum class Scaling { kCustom = -1, kNone, kFit, kShrink };
  enum class Orientation { kPortrait, kLandscape };
  enum class Content { kPages, kPrintedAnnotations, kAllAnnotations };
  enum class Duplex { kDefault, kOneSided, kLongEdge, kShortEdge };
  enum class Color { kColor, kGray, kBlackAndWhite };
  enum class Quality { kDefault, kDraft, kNormal, kHigh };

  struct Paper {
    // As CUPS knows it.
    const char* name;
    Point size;
  };

  explicit PrinterMode(const Options& options);

  // The layout. Without a paper each sheet is as large as its page.
  std::optional<Paper> paper;
  std::optional<Orientation> orientation;
  Scaling scaling;
  double scale;
  bool auto_center, auto_rotate;
  Content content;

  // What only a printer can do. A `dpi` of 0 is its own.
  int copies, dpi;
  std::optional<bool> collate;
  Duplex duplex;
  Color color;
  Quality quality;
};

}  // namespace corvex
