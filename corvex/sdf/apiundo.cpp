/*
 * Serves a document's undo history to C callers through three kinds of handle: the manager, the
 * result of a step, and a document state. The manager stores no pointer to the history but asks
 * the document for its attached History on each call. A step yields a ResultSnapshot, from which
 * the states before and after it are read as DocSnapshots. Each kind of handle has its own destroy
 * function.
 */
#include "corvex/undo.h"
#include "sdf/serve.h"
#include "sdf/undo.h"

using namespace corvex;

namespace {

// The way to a document's history. It does not keep the document open.
class UndoManager {
 public:
  // Asking for the history at once makes a closed document fail here rather than at the first
  // snapshot. Trailer() also refuses an encrypted document whose password has not been given.
  explicit UndoManager(Document& document) : m_trailer(document.Trailer()) { history(); }

  void Hold() const { m_trailer.Hold(); }
  // Share throws once the last owner has let the document go. The shared pointer is handed to
  // Call::Keep before the reference is returned, because closing the document destroys its
  // attachments, the history among them.
  History& history() const {
    Call::Keep(m_trailer.document().Share());
    return m_trailer.document().Attached<History>();
  }

 private:
  Obj m_trailer;
};

// Turns a History method without arguments into a plain function of the manager, which Serve can
// call. The `auto` return type yields a value, never a reference into the history.
template <auto Method>
auto OnHistory(const UndoManager& manager) {
  return (manager.history().*Method)();
}

}  // namespace

VLM_Exception VLM_PDFDocGetUndoManager(VLM_PDFDoc doc, VLM_UndoManager* result) {
  return Serve(
      result, [](Document& document) { return UndoManager(document); }, doc);
}

VLM_Exception VLM_UndoManagerTakeSnapshot(VLM_UndoManager self, VLM_ResultSnapshot* result) {
  return Serve(result, OnHistory<&History::TakeSnapshot>, self);
}

VLM_Exception VLM_UndoManagerUndo(VLM_UndoManager self, VLM_ResultSnapshot* result) {
  return Serve(result, OnHistory<&History::Undo>, self);
}

VLM_Exception VLM_UndoManagerRedo(VLM_UndoManager self, VLM_ResultSnapshot* result) {
  return Serve(result, OnHistory<&History::Redo>, self);
}

VLM_Exception VLM_UndoManagerDiscardAllSnapshots(VLM_UndoManager self, VLM_ResultSnapshot* result) {
  return Serve(result, OnHistory<&History::DiscardAll>, self);
}

// Asks for the same snapshot as GetNextUndoSnapshot, so the two agree: where this is false, that
// one hands out a snapshot that is not valid. The redo pair works alike.
VLM_Exception VLM_UndoManagerCanUndo(VLM_UndoManager self, VLM_Bool* result) {
  return Serve(
      result, [](const UndoManager& manager) { return manager.history().NextUndo().IsValid(); }, self);
}

VLM_Exception VLM_UndoManagerGetNextUndoSnapshot(VLM_UndoManager self, VLM_DocSnapshot* result) {
  return Serve(result, OnHistory<&History::NextUndo>, self);
}

VLM_Exception VLM_UndoManagerCanRedo(VLM_UndoManager self, VLM_Bool* result) {
  return Serve(
      result, [](const UndoManager& manager) { return manager.history().NextRedo().IsValid(); }, self);
}

VLM_Exception VLM_UndoManagerGetNextRedoSnapshot(VLM_UndoManager self, VLM_DocSnapshot* result) {
  return Serve(result, OnHistory<&History::NextRedo>, self);
}

// The history is attached to the document, not owned by the manager, so this discards no
// snapshots.
VLM_Exception VLM_UndoManagerDestroy(VLM_UndoManager handle) {
  return ServeDestroy<UndoManager>(handle);
}

// The lambda returns a copy, so the new handle does not point into the step's result.
VLM_Exception VLM_ResultSnapshotCurrentState(VLM_ResultSnapshot self, VLM_DocSnapshot* result) {
  return Serve(
      result, [](const ResultSnapshot& step) { return step.current; }, self);
}

VLM_Exception VLM_ResultSnapshotPreviousState(VLM_ResultSnapshot self, VLM_DocSnapshot* result) {
  return Serve(
      result, [](const ResultSnapshot& step) { return step.previous; }, self);
}

VLM_Exception VLM_ResultSnapshotIsOk(VLM_ResultSnapshot self, VLM_Bool* result) {
  return Serve(
      result, [](const ResultSnapshot& step) { return step.ok; }, self);
}

VLM_Exception VLM_ResultSnapshotIsNullTransition(VLM_ResultSnapshot self, VLM_Bool* result) {
  return Serve(result, &ResultSnapshot::IsNullTransition, self);
}

VLM_Exception VLM_ResultSnapshotDestroy(VLM_ResultSnapshot handle) {
  return ServeDestroy<ResultSnapshot>(handle);
}

VLM_Exception VLM_DocSnapshotGetHash(VLM_DocSnapshot self, uint32_t* result) {
  return Serve(result, &DocSnapshot::Hash, self);
}

VLM_Exception VLM_DocSnapshotIsValid(VLM_DocSnapshot self, VLM_Bool* result) {
  return ServeTest(result, &DocSnapshot::IsValid, self);
}

VLM_Exception VLM_DocSnapshotEquals(VLM_DocSnapshot self, VLM_DocSnapshot snapshot, VLM_Bool* result) {
  return Serve(result, &DocSnapshot::operator==, self, snapshot);
}

VLM_Exception VLM_DocSnapshotDestroy(VLM_DocSnapshot handle) {
  return ServeDestroy<DocSnapshot>(handle);
}
