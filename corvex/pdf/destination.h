#pragma once

#include "pdf/page.h"

namespace corvex {

// ISO 32000-1, 12.3.2: an explicit destination, a dictionary that holds one, or the name of either.
class Destination : public ObjView {
 public:
  using ObjView::ObjView;
  enum class Fit { kXYZ, kFit, kFitH, kFitV, kFitR, kFitB, kFitBH, kFitBV };

  // `numbers` are those that follow the fit's name.
  static Destination Create(const Page& page, Fit fit, const std::vector<double>& numbers = {});
  // What the catalog's /Dests or the name tree has under that name; a view of nothing if neither has it.
  static Destination Named(Document& document, const Bytes& name);

  bool IsValid() const;
  bool IsNamed() const { return obj().IsName() || obj().IsString(); }
  Bytes name() const { return obj().IsName() ? obj().AsName() : obj().AsBytes(); }
  // The array that it comes down to; missing if there is none.
  Obj Explicit() const;
  Fit FitType() const;
  // Nothing where it leads nowhere, or into another file.
  std::optional<Page> TargetPage() const;
  void SetPage(const Page& page) const;
};

}  // namespace corvex
