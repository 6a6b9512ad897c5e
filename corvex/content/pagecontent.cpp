/*
 * Adds content to a page, or copies a page into a form, so that operators left open or unmatched
 * in one part do not reach into the next. Weigh parses the content and reports what is out of
 * balance; Balanced, Enclosed and ShieldedStreams act on that report by blanking, appending or
 * wrapping. PlaceContent builds the page's new Contents from the results, while FormOfPage needs
 * only Balanced, since a form is a single stream.
 */
#include "content/pagecontent.h"

#include "content/parser.h"
#include "content/resources.h"
#include "sdf/document.h"

namespace corvex {
namespace {

struct Balance {
  // Where a Q stands that has no q.
  std::vector<size_t> surplus;
  // The operators that close what is still open.
  Bytes closing;
  // Whether anything stands outside of q and Q, where it might change the state for what follows.
  bool exposed = false;
};

Balance Weigh(ByteView content) {
  Balance balance;
  size_t saves = 0, marks = 0;
  bool in_text = false;
  ContentParser parser(content);
  while (const Operation* operation = parser.Next()) {
    switch (operation->code) {
      case "q"_op: ++saves; continue;
      case "Q"_op:
        // The parser stands just behind the Q, so one back is the Q itself: "Q q Q" records
        // position 0 only.
        if (saves == 0) balance.surplus.push_back(parser.position() - 1);
        saves -= saves > 0;
        continue;
      case "BMC"_op:
      case "BDC"_op: ++marks; continue;
      case "EMC"_op: marks -= marks > 0; continue;
      case "BT"_op: in_text = true; break;
      case "ET"_op: in_text = false; break;
    }
    // The cases that continue never get here. A "1 w" before the first q exposes the content, the
    // same between q and Q does not.
    balance.exposed = balance.exposed || saves == 0;
  }
  if (in_text) balance.closing += "ET\n";
  while (marks-- > 0) balance.closing += "EMC\n";
  while (saves-- > 0) balance.closing += "Q\n";
  return balance;
}

// The line breaks keep the Q apart from a last token or comment.
Bytes Enclosed(ByteView content) {
  return Weigh(content).exposed ? Concat("q\n", content, "\nQ\n") : Bytes(content);
}

// The streams of the page, with what it takes for them to end in the state in which they began.
std::vector<Obj> ShieldedStreams(const Page& page) {
  Document& document = page.document();
  Bytes content = page.ContentData();
  const Balance balance = Weigh(content);
  // The positions count from the start of the joined data, not of one stream, so the content has
  // to become a single new stream.
  if (!balance.surplus.empty()) return {document.NewStream(Enclosed(Balanced(std::move(content))))};

  std::vector<Obj> streams = page.ContentStreams();
  if (balance.exposed)
    streams.insert(streams.begin(), document.NewStream("q\n", {}, Obj::Compression::kNone));
  // What the content left open closes first; the last Q answers the q put in front.
  const Bytes closing = Concat(balance.closing, balance.exposed ? "Q\n" : "");
  if (!closing.empty()) streams.push_back(document.NewStream("\n" + closing, {}, Obj::Compression::kNone));
  return streams;
}

}  // namespace

Bytes Balanced(Bytes content) {
  const Balance balance = Weigh(content);
  // A space keeps the length, so the later positions still hold.
  for (const size_t position : balance.surplus) content[position] = ' ';
  if (!balance.closing.empty()) content += "\n" + balance.closing;
  return content;
}

Obj PlaceContent(const Page& page, ByteView content, Placement placement, Obj::Compression compression) {
  Document& document = page.document();
  if (placement == Placement::kReplace || page.ContentStreams().empty())
    return page.obj().Put("Contents", document.NewStream(content, {}, compression));

  const bool over = placement == Placement::kOver;
  // Content placed under the old needs no shield around the old, since nothing follows it.
  const std::vector<Obj> old = over ? ShieldedStreams(page) : page.ContentStreams();
  Obj added = document.NewStream("\n" + Enclosed(content), {}, compression);
  Array streams;
  streams.items.assign(old.begin(), old.end());
  streams.items.insert(over ? streams.items.end() : streams.items.begin(), added);
  page.obj().Put("Contents", std::move(streams));
  return added;
}

Obj FormOfPage(const Page& page, Document& target) {
  Obj form = target.NewStream(Balanced(page.ContentData()),
                              {{"Type", Name("XObject")},
                               {"Subtype", Name("Form")},
                               {"BBox", page.CropBox()},
                               {"Matrix", page.DefaultMatrix()},
                               {"Resources", ImportResource(target, page.Resources())},
                               {"Group", ImportResource(target, page.obj()["Group"])}});
  form.EnsureDict("Resources");
  return form;
}

}  // namespace corvex
