#pragma once

#include <set>

#include "graphics/textlayout.h"
#include "layout/node.h"

namespace corvex::flow {

struct Run final : Node {
  using Node::Node;

  std::string text;
};

// Its children are runs.
class Paragraph final : public Node {
 public:
  using Node::Node;

  Run& AddText(std::string_view text);

  // Tab stops are measured from the edge where lines start, before any indent.
  void AddTabStop(double position);
  // `position` itself where no stop follows it.
  double NextTabStop(double position) const;
  double TabWidth(double position, double space) const;

  double space_before = 0, space_after = 0;
  // The text indent is added to the start indent in the first line.
  double start_indent = 0, end_indent = 0, text_indent = 0;
  std::optional<TextAlign> justification;
  Border border;
  bool right_to_left = false;
  // After the last stop, a tab is that many spaces wide, or for 0 leads to a multiple of the default stop.
  uint32_t spaces_per_tab = 0;
  double default_tab_stop = 36;

 private:
  std::optional<double> OwnStopAfter(double position) const;

  std::set<double> m_tabStops;
};

}  // namespace corvex::flow
