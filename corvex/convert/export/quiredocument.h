#pragma once

#include "convert/export/picture.h"
#include "convert/quire.h"
#include "sdf/document.h"
#include "sdf/filter.h"
#include "sdf/options.h"

namespace corvex {

// A document as Quire (docs/quire.md). It converts a page at each step, and the rest when it is read, so it
// is its own conversion monitor.
class QuireStream final : public Filter {
 public:
  QuireStream(Document& document, const Options& options);

  // False if there was nothing left to do.
  bool Step();
  bool IsReady() const { return !m_document; }
  // In percent.
  uint32_t Progress() const { return IsReady() ? 100 : 100 * m_done / m_pages.size(); }
  // The whole archive, however much of it has been read.
  Bytes Archive() { return data(); }
  // Also writes external annotations beside it.
  void SaveTo(const std::string& path);

 private:
  enum class Annotations { kInternal, kExternal, kFlattened };

  void Load() override;
  QuirePage Convert(const Page& page) const;
  void Finish();

  DocumentPtr m_document;  // Until the last step.
  std::vector<Page> m_pages;
  size_t m_done = 0;
  QuireWriter m_quire;
  std::string m_externalXfdf;

  PictureOptions m_pictures;
  Annotations m_annotations;
  // The longer sides of the thumbnails.
  std::vector<double> m_thumbnailSizes;
  // A page with more marks has its graphics flattened.
  double m_markLimit;
  bool m_drawingOrder, m_uprightTextOnly;
  std::string m_password;
};

}  // namespace corvex
