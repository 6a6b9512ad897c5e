// The steps of a save, for sdf/save.h and for signing, which has to change the bytes between them.
#pragma once

#include "sdf/fileoutput.h"
#include "sdf/save.h"
#include "sdf/storedfile.h"

namespace corvex {

// A file that has been written, but that the document does not yet count as its own.
struct Draft {
  // Without its bytes.
  StoredFile file;
  bool is_update = false, is_linearized = false;
  // As Storage has them.
  std::vector<bool> dropped;
  std::unordered_map<int, Bytes> substituted;
};

// Linearizing needs an output that stays in memory.
Draft WriteDraft(Document& document, const SaveOptions& options, FileOutput& out);
// Makes the draft, with its final bytes, the file that the next incremental save appends to.
void Commit(Document& document, Draft draft, ByteSourcePtr bytes);

}  // namespace corvex
