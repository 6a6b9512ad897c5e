// Reading order. Most files draw their text in the order in which it is read, so that order is kept
// wherever the layout does not contradict it.
#include <cmath>
#include <set>

#include "text/fragments.h"

namespace corvex {
namespace {

// In units of the font size.
constexpr double kMaxLeading = 1.65;
constexpr double kProseWidth = 10;
constexpr double kIndent = 0.7;
// Comparing every block with every other is given up beyond this.
constexpr size_t kMaxBlocks = 1500;
constexpr size_t kMaxLookBack = 64;

// Lines close below one another.
struct Block {
  std::vector<Fragment*> lines;
  Rect box;  // With the page turned so that most of its text is upright.
};

bool LiesJustBelow(const Fragment& upper, const Fragment& lower) {
  const double size = std::max(upper.size, lower.size), drop = upper.baseline - lower.baseline;
  return upper.IsParallel(lower.direction) && drop > 0.5 * size && drop < kMaxLeading * size &&
         std::min(upper.size, lower.size) > 0.8 * size && upper.start < lower.end && lower.start < upper.end;
}

// Lines that were not drawn one after the other join only as prose, so the rows of a table stay rows.
Block* FindBlockAbove(std::vector<Block>& blocks, const Fragment& line) {
  for (size_t back = 1; back <= std::min(blocks.size(), kMaxLookBack); ++back) {
    Block& block = blocks[blocks.size() - back];
    const Fragment& upper = *block.lines.back();
    const bool is_prose = upper.end - upper.start > kProseWidth * upper.size &&
                          (block.lines.size() > 1 || line.end - line.start > kProseWidth * line.size);
    if ((&upper + 1 == &line || is_prose) && LiesJustBelow(upper, line)) return &block;
  }
  return nullptr;
}

Point MainDirection(const std::vector<Fragment>& fragments) {
  constexpr Point kAxes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  return std::ranges::max(kAxes, {}, [&](Point axis) {
    size_t glyphs = 0;
    for (const Fragment& fragment : fragments)
      glyphs += fragment.IsParallel(axis) ? fragment.glyphs.size() : 0;
    return glyphs;
  });
}

std::vector<Block> FindBlocks(std::vector<Fragment>& fragments) {
  const Point main = MainDirection(fragments);
  const Matrix upright{main.x, -main.y, main.y, main.x, 0, 0};
  std::vector<Block> blocks;
  for (Fragment& line : fragments) {
    const Matrix to_page{line.direction.x, line.direction.y, -line.direction.y, line.direction.x, 0, 0};
    const Rect box =
        (to_page * upright).Apply(Rect{line.start, line.baseline, line.end, line.baseline + 0.6 * line.size});
    Block* block = FindBlockAbove(blocks, line);
    if (!block) block = &blocks.emplace_back(Block{{}, box});
    block->lines.push_back(&line);
    block->box = block->box.United(box);
  }
  return blocks;
}

bool ShareColumn(const Rect& a, const Rect& b) {
  return a.x1 < b.x2 && b.x1 < a.x2;
}

bool MustPrecede(const Rect& a, const Rect& b, bool right_to_left) {
  if (ShareColumn(a, b)) return a.y1 >= b.y2;
  return a.y1 < b.y2 && b.y1 < a.y2 && (a.x1 < b.x1) != right_to_left;
}

// A topological sort that always takes, of the blocks that may come next, the one drawn first.
std::vector<Block> Sorted(std::vector<Block> blocks, bool right_to_left) {
  std::vector<int> waits_for(blocks.size());
  const auto count_followers = [&](size_t index, int step) {
    for (size_t other = 0; other < blocks.size(); ++other) {
      if (other != index && MustPrecede(blocks[index].box, blocks[other].box, right_to_left))
        waits_for[other] += step;
    }
  };
  std::set<size_t> left;
  for (size_t index = 0; index < blocks.size(); ++index) {
    count_followers(index, 1);
    left.insert(index);
  }
  std::vector<Block> sorted;
  while (!left.empty()) {
    // The fewest rather than none, since odd layouts make cycles.
    const size_t next = std::ranges::min(left, {}, [&](size_t index) { return waits_for[index]; });
    left.erase(next);
    count_followers(next, -1);
    sorted.push_back(blocks[next]);
  }
  return sorted;
}

// An indented line after one that stops short of the margin.
bool StartsParagraph(const Fragment& upper, const Fragment& line) {
  return line.start > upper.start + kIndent * line.size && line.end > upper.end + kIndent * line.size;
}

}  // namespace

void ArrangeFragments(std::vector<Fragment>& fragments, bool reorder, bool right_to_left) {
  std::vector<Block> blocks = FindBlocks(fragments);
  if (reorder && blocks.size() <= kMaxBlocks) blocks = Sorted(std::move(blocks), right_to_left);

  std::vector<Fragment> arranged;
  int paragraph = -1, flow = -1;
  const Block* previous = nullptr;
  for (const Block& block : blocks) {
    flow += !previous || !ShareColumn(previous->box, block.box) || previous->box.y2 < block.box.y2;
    for (Fragment* line : block.lines) {
      paragraph += line == block.lines.front() || StartsParagraph(arranged.back(), *line);
      line->paragraph = paragraph;
      line->flow = flow;
      arranged.push_back(std::move(*line));
    }
    previous = &block;
  }
  fragments = std::move(arranged);
}

}  // namespace corvex
