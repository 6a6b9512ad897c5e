#pragma once

#include <memory>

namespace corvex {

template <auto Destroy>
struct Destroyer {
  void operator()(auto* object) const { Destroy(object); }
};

// Owns an object of a C library: Owning<hb_blob_t, hb_blob_destroy>.
template <class T, auto Destroy>
using Owning = std::unique_ptr<T, Destroyer<Destroy>>;

}  // namespace corvex
