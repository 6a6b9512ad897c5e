#include "base/flate.h"

#include <zlib.h>

#include "base/error.h"
#include "base/settings.h"

namespace corvex {

Bytes Deflate(ByteView bytes, int level) {
  uLongf size = compressBound(bytes.size());
  Bytes packed(size, '\0');
  const int status =
      compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                bytes.size(), level < 0 ? settings::flate_level.Get() : level);
  Require(status == Z_OK, "Cannot compress the data: ", zError(status));
  packed.resize(size);
  return packed;
}

}  // namespace corvex
