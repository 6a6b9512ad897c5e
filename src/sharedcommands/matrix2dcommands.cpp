#include "corvex/matrix.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterMatrix2DCommands(CommandTable& table) {
  table.Add<VLM_Matrix2DCreateZeroMatrix>("matrix2DCreateZeroMatrix");
  table.Add<VLM_Matrix2DCreateIdentityMatrix>("matrix2DCreateIdentityMatrix");
  table.Add<VLM_Matrix2DCreateRotationMatrix>("matrix2DCreateRotationMatrix", "angle");
  table.Add<VLM_Matrix2DCopy>("Matrix2D.copy", "m");
  table.Add<VLM_Matrix2DSet>("Matrix2D.set", "matrix", "a", "b", "c", "d", "h", "v");
  table.Add<VLM_Matrix2DConcat>("Matrix2D.concat", "matrix", "a", "b", "c", "d", "h", "v");
  table.Add<VLM_Matrix2DEquals>("Matrix2D.equals", "m1", "m2");
  table.Add<VLM_Matrix2DInverse>("Matrix2D.inverse", "matrix");
  table.Add<VLM_Matrix2DTranslate>("Matrix2D.translate", "matrix", "h", "v");
  table.Add<VLM_Matrix2DPreTranslate>("Matrix2D.preTranslate", "matrix", "h", "v");
  table.Add<VLM_Matrix2DPostTranslate>("Matrix2D.postTranslate", "matrix", "h", "v");
  table.Add<VLM_Matrix2DScale>("Matrix2D.scale", "matrix", "h", "v");
  table.Add<VLM_Matrix2DMultiply>("Matrix2D.multiply", "matrix", "m");
  table.Add<VLM_Matrix2DMult>("Matrix2D.mult", "matrix", "x", "y");
}

}  // namespace velmora
