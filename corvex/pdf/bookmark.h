#pragma once

#include "pdf/action.h"
#include "sdf/entry.h"

namespace corvex {

// An outline item (ISO 32000-1, 12.3.3). Where there is no item to give, the result is a view of nothing.
//
// A link by which a file's outline would reach an item twice reads as absent, so every walk ends. The
// first edit mends the whole outline's links and counts, and later edits keep them right.
class Bookmark : public ObjView {
 public:
  using ObjView::ObjView;
  static constexpr TextEntry kTitle{"Title"};
  static constexpr Entry<int> kFlags{"F"};

  // An item that is not yet in the outline.
  static Bookmark Create(Document& document, std::string_view title);
  static Bookmark First(Document& document);
  // Makes the item the last of the top level.
  static void AddRoot(Document& document, const Bookmark& item);

  bool IsValid() const;
  Bookmark Next() const;
  Bookmark Prev() const;
  Bookmark FirstChild() const;
  Bookmark LastChild() const;
  // Nothing for an item of the top level.
  Bookmark Parent() const;
  // This item, those that follow it on its level, and all beneath them, in reading order.
  std::vector<Bookmark> Onwards() const;
  // The first of those with that title.
  Bookmark Find(std::string_view title) const;
  // 1 on the top level.
  int Indent() const;

  // Each takes the item, with all beneath it, from wherever it was.
  void AddChild(const Bookmark& item) const;
  void AddNext(const Bookmark& item) const;
  void AddPrev(const Bookmark& item) const;
  void Unlink() const;
  // Unlinks it and ends it and all beneath it.
  void Delete() const;

  bool IsOpen() const;
  void SetOpen(bool open) const;
  // How many items show beneath it; if it is closed, minus as many as would.
  int OpenCount() const { return obj()["Count"].AsInt(); }

  std::array<double, 3> Rgb() const;
  void SetRgb(double red, double green, double blue) const;
  void RemoveAction() const;
};

}  // namespace corvex
