/*
 * Finds how wide a tab is: the paragraph's own stops come first, then a number of spaces or the
 * next multiple of the default stop.
 */
#include "layout/paragraph.h"

#include <cmath>

#include "base/error.h"

namespace corvex::flow {
namespace {

// A tab that begins at a stop leads to the next one, whatever the rounding.
constexpr double kTolerance = 1e-6;

}  // namespace

Run& Paragraph::AddText(std::string_view text) {
  Run& run = Add<Run>();
  run.text = text;
  return run;
}

void Paragraph::AddTabStop(double position) {
  Require(position >= 0 && position <= kMaxLength, "A tab stop must lie between 0 and ", kMaxLength);
  m_tabStops.insert(position);
}

// A hanging indent is a stop too.
std::optional<double> Paragraph::OwnStopAfter(double position) const {
  const auto stop = m_tabStops.upper_bound(position + kTolerance);
  // With a start indent of 18 and a text indent of -18, a tab at 0 in the first line leads to 18.
  const bool hangs = text_indent < 0 && position + kTolerance < start_indent;
  if (stop == m_tabStops.end()) return hangs ? std::optional(start_indent) : std::nullopt;
  return hangs ? std::min(*stop, start_indent) : *stop;
}

double Paragraph::NextTabStop(double position) const {
  if (const std::optional<double> stop = OwnStopAfter(position)) return *stop;
  if (default_tab_stop < kTolerance) return position;
  // Always moves on: with stops every 36, both 36 and 50 lead to 72.
  return (std::floor((position + kTolerance) / default_tab_stop) + 1) * default_tab_stop;
}

double Paragraph::TabWidth(double position, double space) const {
  if (spaces_per_tab > 0 && !OwnStopAfter(position)) return spaces_per_tab * space;
  const double stop = NextTabStop(position);
  return stop > position ? stop - position : space;
}

}  // namespace corvex::flow
