// Undoing and redoing changes to a document.
#pragma once

#include "corvex/types.h"

// Lets C callers step a document back and forward through its recorded states. The undo manager
// comes from the document; its take, undo, redo and discard calls each hand out a
// VLM_ResultSnapshot, which in turn gives the VLM_DocSnapshot on either side of the step. The
// return value is kept for errors, so answers arrive through `result`.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_DocSnapshot);
VLM_DECLARE_HANDLE(VLM_ResultSnapshot);
VLM_DECLARE_HANDLE(VLM_UndoManager);

// The history begins with the first call, and lasts as long as the document.
VLM_Exception VLM_PDFDocGetUndoManager(VLM_PDFDoc doc, VLM_UndoManager* result);
VLM_Exception VLM_UndoManagerTakeSnapshot(VLM_UndoManager self, VLM_ResultSnapshot* result);
VLM_Exception VLM_UndoManagerUndo(VLM_UndoManager self, VLM_ResultSnapshot* result);
VLM_Exception VLM_UndoManagerRedo(VLM_UndoManager self, VLM_ResultSnapshot* result);
VLM_Exception VLM_UndoManagerDiscardAllSnapshots(VLM_UndoManager self, VLM_ResultSnapshot* result);
VLM_Exception VLM_UndoManagerCanUndo(VLM_UndoManager self, VLM_Bool* result);
VLM_Exception VLM_UndoManagerGetNextUndoSnapshot(VLM_UndoManager self, VLM_DocSnapshot* result);
VLM_Exception VLM_UndoManagerCanRedo(VLM_UndoManager self, VLM_Bool* result);
VLM_Exception VLM_UndoManagerGetNextRedoSnapshot(VLM_UndoManager self, VLM_DocSnapshot* result);
VLM_Exception VLM_UndoManagerDestroy(VLM_UndoManager handle);

VLM_Exception VLM_ResultSnapshotCurrentState(VLM_ResultSnapshot self, VLM_DocSnapshot* result);
VLM_Exception VLM_ResultSnapshotPreviousState(VLM_ResultSnapshot self, VLM_DocSnapshot* result);
// The outcome of the step itself, kept apart from the returned VLM_Exception, which concerns only
// this query.
VLM_Exception VLM_ResultSnapshotIsOk(VLM_ResultSnapshot self, VLM_Bool* result);
VLM_Exception VLM_ResultSnapshotIsNullTransition(VLM_ResultSnapshot self, VLM_Bool* result);
VLM_Exception VLM_ResultSnapshotDestroy(VLM_ResultSnapshot handle);

// A 32-bit value can tell at most 4,294,967,296 states apart, so equal hashes do not prove equal
// states; VLM_DocSnapshotEquals takes both snapshots for that question.
VLM_Exception VLM_DocSnapshotGetHash(VLM_DocSnapshot self, uint32_t* result);
VLM_Exception VLM_DocSnapshotIsValid(VLM_DocSnapshot self, VLM_Bool* result);
VLM_Exception VLM_DocSnapshotEquals(VLM_DocSnapshot self, VLM_DocSnapshot snapshot, VLM_Bool* result);
VLM_Exception VLM_DocSnapshotDestroy(VLM_DocSnapshot handle);

VLM_END_DECLS
