// The small languages of SVG's attributes. Each reads up to the first thing that it does not understand.
#pragma once

#include <optional>

#include "base/color.h"
#include "base/strings.h"
#include "content/path.h"

namespace corvex::svg {

// The items between any of `separators`, trimmed; empty ones are dropped.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);

std::vector<double> ParseNumbers(std::string_view text);
// In pixels. A percentage is of `whole`.
std::optional<double> ParseLength(std::string_view text, double whole = 1, double font_size = 16);
Matrix ParseTransform(std::string_view text);
Path ParsePathData(std::string_view text);

struct Rgba {
  Color color{{0, 0, 0}};
  double alpha = 1;
};
std::optional<Rgba> ParseColor(std::string_view text);

// Places `view` in `port` as the value of preserveAspectRatio says.
Matrix FitView(const Rect& view, const Rect& port, std::string_view aspect);
// What a "data:" address holds; nothing for any other.
std::optional<Bytes> DataOfAddress(std::string_view address);

}  // namespace corvex::svg
