#pragma once

#include "pdf/destination.h"

namespace corvex {

// How a document asks to be presented (ISO 32000-1, 7.7.2 and 12.2): a view of the preferences' dictionary,
// or of the catalog that holds it.
class ViewPrefs : public ObjView {
 public:
  enum class PageMode { kNone, kOutlines, kThumbs, kFullScreen, kLayers, kAttachments, kLast = kAttachments };
  enum class Layout {
    kSinglePage,
    kOneColumn,
    kTwoColumnLeft,
    kTwoColumnRight,
    kTwoPageLeft,
    kTwoPageRight,
    kLast = kTwoPageRight
  };
  enum class Flag {
    kHideToolbar,
    kHideMenubar,
    kHideWindowUI,
    kFitWindow,
    kCenterWindow,
    kDisplayDocTitle,
    kLast = kDisplayDocTitle
  };
  enum class Boundary { kViewArea, kViewClip, kPrintArea, kPrintClip };

  // The trailer stands for its catalog.
  explicit ViewPrefs(const Obj& dict_or_holder);

  // Missing if there is none.
  Obj Dictionary() const;

  void SetInitialPage(const Destination& destination) const;
  PageMode GetPageMode() const;
  void SetPageMode(PageMode mode) const;
  PageMode GetNonFullScreenPageMode() const;
  void SetNonFullScreenPageMode(PageMode mode) const;
  Layout GetLayout() const;
  void SetLayout(Layout layout) const;
  bool GetFlag(Flag flag) const;
  void SetFlag(Flag flag, bool value) const;
  bool IsLeftToRight() const;
  void SetLeftToRight(bool left_to_right) const;
  PageBox GetBox(Boundary boundary) const;
  void SetBox(Boundary boundary, PageBox box) const;

 private:
  bool IsCatalog() const;
  Obj Catalog() const;
  Obj EnsureDictionary() const;
};

}  // namespace corvex
