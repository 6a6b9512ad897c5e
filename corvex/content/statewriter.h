#pragma once

#include "content/contentwriter.h"
#include "content/element.h"

namespace corvex {

// Knows the graphics state at the end of the content, and writes what it takes to reach another.
class StateWriter {
 public:
  explicit StateWriter(ContentWriter& content) : m_content(content) {}

  const GState& current() const { return m_state; }
  size_t depth() const { return m_saved.size(); }
  // The state in which the content will be drawn.
  void SetInitial(const GState& state);
  // Applies a matrix that the states to be written know nothing of.
  void Shift(const Matrix& matrix);

  // These two only keep track; the operator is the caller's to write.
  void Push() { m_saved.push_back(m_state); }
  void Pop();

  AttributeSet ChangesFor(const GState& wanted) const;
  // `source` is the content that the state was read from, if any.
  void Write(const GState& wanted, AttributeSet changes, const ContentSource* source);
  // The form or font, with what it takes from the resources of `source`.
  Obj SelfContained(const Obj& resource, const ContentSource* source);

 private:
  void WriteTransform(const Matrix& transform);
  void WriteSoftMask(const SoftMask& mask);
  void WritePaint(const Paint& paint, bool stroke);
  void WriteExtGState(const GState& wanted, AttributeSet changes);
  Obj PatternOf(const Paint& paint);

  ContentWriter& m_content;
  GState m_state;
  std::vector<GState> m_saved;
  // Together, from the space of the states to that in which the content begins.
  Matrix m_fromInitial, m_shift;
  // Copies of resources that had to be altered. Each keeps its original, whose key could otherwise recur.
  std::map<std::string, std::pair<Obj, Obj>> m_adapted;
};

// Whether two matrices differ by no more than rounding does.
bool AreClose(const Matrix& first, const Matrix& second);

}  // namespace corvex
