#pragma once

#include "base/mupdf.h"
#include "pdf/layers.h"
#include "render/actualtext.h"

namespace corvex {

// While it lives, MuPDF's interpreters on this thread go by a layer context. MuPDF itself keeps one set of
// states for a whole document, and knows no visibility expressions. It also collects the replacement texts.
class LayerFilter {
 public:
  LayerFilter(const LayerContext& layers, ActualTexts& actual_texts);
  ~LayerFilter();
  LayerFilter(const LayerFilter&) = delete;

  const LayerContext& layers() const { return m_layers; }
  // Follows a new interpreter into and out of optional content. `optional` says that all it draws is such.
  void Follow(pdf_processor& processor, bool optional);
  // Whether the mark that is being made counts; MuPDF itself skips those of hidden layers.
  bool Admits() const;

 private:
  // A marked sequence or an XObject.
  struct Sequence {
    bool optional = false;  // It lies in optional content.
    bool replaced = false;  // It has an /ActualText.
  };

  static void Enter(fz_context* context, bool optional, bool replaced = false);
  static void Leave();
  // Begins a marked sequence, if it has a replacement text.
  bool BeginReplaced(pdf_processor* processor, pdf_obj* properties);

  const LayerContext& m_layers;
  ActualTexts& m_actualTexts;
  pdf_processor m_original{};
  std::vector<Sequence> m_open = std::vector<Sequence>(1);
  LayerFilter* m_outer;
};

}  // namespace corvex
