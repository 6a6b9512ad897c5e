/*
 * Keeps undo and redo steps as the earlier states of the objects that changed. The document
 * announces each change beforehand, the first announcement records the object's state, and a
 * snapshot turns the records into a step. Moving through the history restores a step and pushes
 * its reverse onto the other stack.
 */
#include "sdf/undo.h"

#include "sdf/save.h"

namespace corvex {
namespace {

DocSnapshot NewSnapshot() {
  static std::atomic<uint64_t> last = 0;
  // Counts from 1, as the id 0 means an invalid snapshot.
  return {++last};
}

}  // namespace

History::History(Document& document) : m_document(document), m_current(NewSnapshot()) {
  document.PrepareToSave();
  m_size = document.XRefSize();
}

void History::WillChange(int number) {
  // Only the first change of an object records it, so the state is that of the last snapshot.
  // Objects numbered from m_size up are new since then and have no earlier state.
  if (!m_moving && number < m_size) m_touched.try_emplace(number, m_document, number);
}

bool History::HasEdits() {
  // An object that was changed back to its recorded state is no edit.
  std::erase_if(m_touched,
                [&](const auto& entry) { return entry.second == ObjectState(m_document, entry.first); });
  return !m_touched.empty();
}

ResultSnapshot History::TakeSnapshot() {
  // Work that was put off belongs to this step. At a later save it would pass for an edit of the client's.
  m_document.PrepareToSave();
  const DocSnapshot previous = m_current;
  if (HasEdits() || m_document.XRefSize() != m_size) {
    m_undos.push_back({previous, std::exchange(m_touched, {})});
    m_redos.clear();
    m_current = NewSnapshot();
    m_size = m_document.XRefSize();
  }
  return {true, previous, m_current};
}

ResultSnapshot History::Undo() {
  if (HasEdits()) TakeSnapshot();
  return Move(m_undos, m_redos);
}

ResultSnapshot History::Redo() {
  return HasEdits() ? ResultSnapshot{false, m_current, m_current} : Move(m_redos, m_undos);
}

ResultSnapshot History::DiscardAll() {
  const ResultSnapshot result = TakeSnapshot();
  m_undos.clear();
  m_redos.clear();
  return result;
}

DocSnapshot History::NextUndo() {
  return HasEdits() ? m_current : m_undos.empty() ? DocSnapshot() : m_undos.back().target;
}

DocSnapshot History::NextRedo() {
  return HasEdits() || m_redos.empty() ? DocSnapshot() : m_redos.back().target;
}

ResultSnapshot History::Move(std::vector<Step>& from, std::vector<Step>& to) {
  const DocSnapshot previous = m_current;
  if (from.empty()) return {false, previous, previous};
  // The present states have to be captured before anything is restored, as they make up the way
  // back.
  Step back{previous};
  for (const auto& [number, state] : from.back().objects)
    back.objects.try_emplace(number, m_document, number);

  // Resets the flag even if restoring throws, or later edits would go unrecorded.
  const struct Moving {
    bool& flag;
    ~Moving() { flag = false; }
  } moving{m_moving = true};
  for (const auto& [number, state] : from.back().objects) state.RestoreTo(number);
  DropUnusedInNextFullSave(m_document);
  m_current = from.back().target;
  m_size = m_document.XRefSize();
  from.pop_back();
  to.push_back(std::move(back));
  return {true, previous, m_current};
}

}  // namespace corvex
