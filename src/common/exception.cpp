#include "common/exception.h"

namespace velmora::Common {

void Check(VLM_Exception error) {
  if (error) throw Exception(error);
}

}  // namespace velmora::Common
