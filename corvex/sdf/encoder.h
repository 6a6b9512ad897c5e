#pragma once

#include <functional>

#include "sdf/filter.h"
#include "sdf/obj.h"

namespace corvex {

// Over an input filter it gives that filter's bytes encoded; over an output filter it encodes what is
// written. Over nothing it only describes an encoding, for a FilterChain.
class Encoder final : public Filter {
 public:
  using Encoding = std::function<Bytes(ByteView)>;

  // -1 is the library's level.
  static FilterPtr Flate(FilterPtr attached, int level);
  // A width of 0 makes one line.
  static FilterPtr Ascii85(FilterPtr attached, size_t line_width);

  Encoder(std::string_view standard_name, Encoding encode);

  std::string DecodeName() const override { return m_decodeName; }
  void Attach(FilterPtr filter) override;
  void Flush() override;
  Bytes Encode(ByteView bytes) const { return m_encode(bytes); }

 private:
  void Load() override;

  std::string m_decodeName;
  Encoding m_encode;
  bool m_loaded = false;
  // Where the encoded bytes begin in the attached filter, once there are any.
  std::optional<size_t> m_start;
};

// A parameter of served functions for a "no_own_filter_chain" key. The null handle leaves data unfiltered.
class FilterChain {
 public:
  explicit FilterChain(Filter* head = nullptr);

  // Encodes `data`, and makes it and the names that decode it the stream's.
  void Store(const Obj& stream, ByteView data) const;

 private:
  std::vector<std::shared_ptr<const Encoder>> m_encoders;  // In the order of /Filter.
};

template <>
struct Marshal<FilterChain> {
  static FilterChain From(AnyHandle handle);
};

}  // namespace corvex
