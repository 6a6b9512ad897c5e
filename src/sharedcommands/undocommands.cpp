#include "corvex/undo.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterUndoCommands(CommandTable& table) {
  table.Add<VLM_PDFDocGetUndoManager>("PDFDoc.getUndoManager", "doc");
  table.Add<VLM_UndoManagerTakeSnapshot>("UndoManager.takeSnapshot", "self");
  table.Add<VLM_UndoManagerUndo>("UndoManager.undo", "self");
  table.Add<VLM_UndoManagerRedo>("UndoManager.redo", "self");
  table.Add<VLM_UndoManagerDiscardAllSnapshots>("UndoManager.discardAllSnapshots", "self");
  table.Add<VLM_UndoManagerCanUndo>("UndoManager.canUndo", "self");
  table.Add<VLM_UndoManagerGetNextUndoSnapshot>("UndoManager.getNextUndoSnapshot", "self");
  table.Add<VLM_UndoManagerCanRedo>("UndoManager.canRedo", "self");
  table.Add<VLM_UndoManagerGetNextRedoSnapshot>("UndoManager.getNextRedoSnapshot", "self");
  table.Add<VLM_UndoManagerDestroy>("UndoManager.destroy", "auto_dealloc_obj");

  table.Add<VLM_ResultSnapshotCurrentState>("ResultSnapshot.currentState", "self");
  table.Add<VLM_ResultSnapshotPreviousState>("ResultSnapshot.previousState", "self");
  table.Add<VLM_ResultSnapshotIsOk>("ResultSnapshot.isOk", "self");
  table.Add<VLM_ResultSnapshotIsNullTransition>("ResultSnapshot.isNullTransition", "self");
  table.Add<VLM_ResultSnapshotDestroy>("ResultSnapshot.destroy", "auto_dealloc_obj");

  table.Add<VLM_DocSnapshotGetHash>("DocSnapshot.getHash", "self");
  table.Add<VLM_DocSnapshotIsValid>("DocSnapshot.isValid", "self");
  table.Add<VLM_DocSnapshotEquals>("DocSnapshot.equals", "self", "snapshot");
  table.Add<VLM_DocSnapshotDestroy>("DocSnapshot.destroy", "auto_dealloc_obj");
}

}  // namespace velmora
