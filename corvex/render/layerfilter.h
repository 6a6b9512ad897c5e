#pragma once

#include "base/mupdf.h"
#include "pdf/layers.h"

namespace corvex {

// While it lives, MuPDF's interpreters on this thread go by a layer context. MuPDF itself keeps one set of
// states for a whole document, and knows no visibility expressions.
class LayerFilter {
 public:
  explicit LayerFilter(const LayerContext& layers);
  ~LayerFilter();
  LayerFilter(const LayerFilter&) = delete;

  const LayerContext& layers() const { return m_layers; }
  // Follows a new interpreter into and out of optional content. `optional` says that all it draws is such.
  void Follow(pdf_processor& processor, bool optional);
  // Whether the mark that is being made counts; MuPDF itself skips those of hidden layers.
  bool Admits() const;

 private:
  static void Enter(fz_context* context, bool optional);
  static void Leave();

  const LayerContext& m_layers;
  pdf_processor m_original{};
  // For each open marked sequence or XObject, whether it lies in optional content.
  std::vector<bool> m_optional{false};
  LayerFilter* m_outer;
};

}  // namespace corvex
