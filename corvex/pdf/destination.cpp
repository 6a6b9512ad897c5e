/*
 * Creates, resolves and changes destinations, the places in a document that links and bookmarks
 * lead to. Explicit reduces a name, a dictionary or an array to the array itself, and validity,
 * fit type and target page are all read from that.
 */
#include "pdf/destination.h"

#include "base/error.h"
#include "sdf/document.h"
#include "sdf/tree.h"

namespace corvex {
namespace {

// The order must match the enum Fit, since positions convert both ways: "FitH" is at 2 and so is
// kFitH.
constexpr std::string_view kFitNames[] = {"XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};

const std::string_view* FindFit(const Obj& array) {
  return std::ranges::find(kFitNames, array.At(1).AsName());
}

void RequirePage(const Page& page) {
  Require(page.IsValid() && page.obj().IsIndirect(), "The object is not a page");
}

}  // namespace

Destination Destination::Create(const Page& page, Fit fit, const std::vector<double>& numbers) {
  RequirePage(page);
  Array array{page, Name(kFitNames[static_cast<int>(fit)])};
  array.items.insert(array.items.end(), numbers.begin(), numbers.end());
  return Destination(page.document().NewIndirect(array));
}

Destination Destination::Named(Document& document, const Bytes& name) {
  // The catalog's /Dests dictionary is asked first, and the name tree only if it has no entry.
  const Obj found = document.Catalog()["Dests"][name];
  return Destination(found ? found : FindNameTree(document, "Dests").Get(name));
}

Obj Destination::Explicit() const {
  Obj target = IsNamed() ? Named(document(), name()).obj() : obj();
  // What a name leads to may itself be a dictionary, so this step follows the name lookup.
  if (target.IsDict()) target = target["D"];
  return target.IsArray() ? target : Obj();
}

bool Destination::IsValid() const {
  const Obj array = Explicit();
  return (array.At(0).IsDict() || array.At(0).IsNumber()) && FindFit(array) != std::end(kFitNames);
}

Destination::Fit Destination::FitType() const {
  const std::string_view* found = FindFit(Explicit());
  Require(found != std::end(kFitNames), "The destination is not valid");
  return static_cast<Fit>(found - kFitNames);
}

std::optional<Page> Destination::TargetPage() const {
  const Page page(Explicit().At(0));
  return page.IsValid() ? std::optional(page) : std::nullopt;
}

void Destination::SetPage(const Page& page) const {
  RequirePage(page);
  const Obj array = Explicit();
  Require(array, "The destination is not valid");
  // Writes into the array that was found, so a change made through a name affects whatever else
  // uses that name.
  array.SetAt(0, page);
}

}  // namespace corvex
