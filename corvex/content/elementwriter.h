#pragma once

#include "content/statewriter.h"

namespace corvex {

// Writes elements as content, with only the changes of state between them. An element that was read appears
// where it was, whatever is left out before it. Text that was built goes on where the text before it ended.
class ElementWriter {
 public:
  explicit ElementWriter(Document& document, Obj::Compression compression = Obj::Compression::kFlate);
  ElementWriter(const ElementWriter&) = delete;

  void Hold() const;
  Document& document() const { return m_content.document(); }

  // For content that will be drawn in this state, as a form is. Comes before the first element.
  void SetInitialState(const GState& state);
  // Everything is written through this matrix. Comes before the first element.
  void Shift(const Matrix& matrix) { m_states.Shift(matrix); }
  bool HasBegun() const { return m_hasBegun; }

  void Write(const Element& element);
  // The same, but neither its state nor its clipping outlasts it.
  void WritePlaced(const Element& element);
  void WriteState(const Element& element);
  // Operators as they stand. They may be split anywhere between calls.
  void WriteRaw(ByteView content);

  // With all that has been written. Whoever adds to it leaves the state as it was.
  ContentWriter& content();

 private:
  void FlushRaw();
  void FlushText();
  void SetState(const GState& state, const ContentSource* source);
  void WriteAsItIs(const Element& element);
  void WritePath(const Element& element);

  void Save();
  void Restore();
  void EndMark();
  void BeginText();
  void EndText();
  // Ends the text object early, unless that would change its meaning.
  void InterruptText();

  void WriteRun(const Element& element);
  void WriteNewLine(const Element& element);
  // Returns the adjustment that takes the pen to the run, if it did not take a matrix.
  double MoveToRun(const Element& element);
  void SetTextMatrix(Matrix matrix);

  ContentWriter m_content;
  StateWriter m_states{m_content};
  bool m_hasBegun = false;
  Bytes m_raw;
  size_t m_marks = 0;

  struct TextObject {
    // How many groups and marked sequences were open when it began.
    size_t groups, marks;
    // Whether the content's text matrix has yet to be brought to the cursor.
    bool displaced;
    bool clips = false;
  };
  // What is open in the content, and whether the elements have one open; they differ while it is interrupted.
  std::optional<TextObject> m_text;
  bool m_inTextObject = false;
  TextCursor m_cursor;
  // How far changes to the text object and its new lines have moved the runs that were read.
  Matrix m_lineShift;
  // Gathered for one TJ.
  std::vector<ContentWriter::TextPiece> m_pieces;
};

}  // namespace corvex
