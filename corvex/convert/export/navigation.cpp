/*
 * Reads the links, bookmarks and title of a document into plain structs. Links and bookmarks both
 * find their page through TargetPageOf, where 0 means none, and entries that lead nowhere are
 * dropped.
 */
#include "convert/export/navigation.h"

#include "annots/annot.h"
#include "pdf/bookmark.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// Page numbers must start at 1 for 0 to be free as the answer for other actions and missing pages.
int TargetPageOf(const Action& action) {
  if (!action.IsValid() || action.type() != Action::Type::kGoTo) return 0;
  const std::optional<Page> target = action.Dest().TargetPage();
  return target ? target->Index() : 0;
}

std::string SafeUriOf(const Action& action) {
  constexpr std::string_view kSchemes[] = {"http://", "https://", "ftp://", "mailto:", "tel:"};
  const Bytes given = action.IsValid() ? action.obj()["URI"].AsBytes() : "";
  // The scheme is compared in lower case, while the result keeps the case of the original.
  const std::string lower = ToLower(Trimmed(given));
  if (std::ranges::none_of(kSchemes, [&](std::string_view scheme) { return lower.starts_with(scheme); }))
    return {};
  std::string uri;
  for (const uint8_t byte : Trimmed(given)) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    // A space becomes %20. The percent sign counts as plain, so existing escapes are not escaped
    // twice.
    const bool is_plain =
        byte > ' ' && byte < 127 && std::string_view("\"<>\\^`{|}").find(byte) == std::string::npos;
    uri += is_plain ? std::string(1, byte) : std::string{'%', kDigits[byte >> 4], kDigits[byte & 15]};
  }
  return uri;
}

}  // namespace

std::vector<PageLink> LinksOf(const Page& page) {
  std::vector<PageLink> links;
  const Matrix shown = page.DefaultMatrix(true);
  for (const Annot& annot : AnnotsOf(page)) {
    if (annot.type() != AnnotType::kLink) continue;
    const Action action = Action::Of(annot.obj());
    PageLink link{shown.Apply(annot.rect()), SafeUriOf(action), TargetPageOf(action)};
    if (link.page || !link.uri.empty()) links.push_back(std::move(link));
  }
  return links;
}

std::vector<OutlineEntry> OutlineOf(Document& document) {
  std::vector<OutlineEntry> entries;
  const Bookmark first = Bookmark::First(document);
  if (!first.IsValid()) return entries;
  for (const Bookmark& item : first.Onwards()) {
    if (const int page = TargetPageOf(Action::Of(item.obj())))
      entries.push_back({Bookmark::kTitle.Get(item.obj()), item.Indent(), page});
  }
  return entries;
}

std::string TitleOf(Document& document) {
  const std::string title = document.Trailer()["Info"]["Title"].AsText();
  // Trimming serves only the test: a title of blanks gives "Untitled", any other is returned with
  // its blanks.
  return Trimmed(title).empty() ? "Untitled" : title;
}

}  // namespace corvex
