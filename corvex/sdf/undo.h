#pragma once

#include <map>

#include "sdf/exchange.h"

namespace corvex {

// Names one state of a document. No two states of the process have the same id.
struct DocSnapshot {
  bool IsValid() const { return id != 0; }
  uint32_t Hash() const { return static_cast<uint32_t>(id * 0x9e3779b97f4a7c15 >> 32); }
  bool operator==(const DocSnapshot&) const = default;

  uint64_t id = 0;
};

// The outcome of a step through the history.
struct ResultSnapshot {
  bool IsNullTransition() const { return previous == current; }

  bool ok;
  DocSnapshot previous, current;
};

// A document's states since it was first asked for its history. A step keeps only the objects that it
// changed.
//
// Objects that a step created are not taken back, only left unreferenced, so whatever has cached one
// (a font, an imported resource) can go on using it.
class History final : public Attachment {
 public:
  explicit History(Document& document);

  ResultSnapshot TakeSnapshot();
  // Changes since the last snapshot are taken as one first, so that they can be redone.
  ResultSnapshot Undo();
  // Not once the document has been changed after undoing.
  ResultSnapshot Redo();
  ResultSnapshot DiscardAll();
  // Invalid where there is no such step.
  DocSnapshot NextUndo();
  DocSnapshot NextRedo();

  void WillChange(int number) override;

 private:
  using States = std::map<int, ObjectState>;
  // What leads from the current state to a neighbouring one.
  struct Step {
    DocSnapshot target;
    States objects;
  };

  bool HasEdits();
  ResultSnapshot Move(std::vector<Step>& from, std::vector<Step>& to);

  Document& m_document;
  DocSnapshot m_current;
  // Of the current snapshot: the size of its table, and the objects that have been touched since.
  int m_size;
  States m_touched;
  std::vector<Step> m_undos, m_redos;
  bool m_moving = false;
};

}  // namespace corvex
