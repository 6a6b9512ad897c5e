#include "content/pagecontent.h"

#include "base/error.h"
#include "content/parser.h"
#include "sdf/document.h"

namespace corvex {
namespace {

constexpr size_t kMaxContentSize = size_t{1} << 30;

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
        if (saves == 0) balance.surplus.push_back(parser.position() - 1);
        saves -= saves > 0;
        continue;
      case "BMC"_op:
      case "BDC"_op: ++marks; continue;
      case "EMC"_op: marks -= marks > 0; continue;
      case "BT"_op: in_text = true; break;
      case "ET"_op: in_text = false; break;
    }
    balance.exposed = balance.exposed || saves == 0;
  }
  if (in_text) balance.closing += "ET\n";
  while (marks-- > 0) balance.closing += "EMC\n";
  while (saves-- > 0) balance.closing += "Q\n";
  return balance;
}

std::vector<Obj> StreamsOf(const Obj& contents) {
  std::vector<Obj> streams = contents.IsArray() ? contents.Items() : std::vector{contents};
  std::erase_if(streams, [](const Obj& stream) { return !stream.IsStream(); });
  return streams;
}

Bytes Enclosed(ByteView content) {
  return Weigh(content).exposed ? Concat("q\n", content, "\nQ\n") : Bytes(content);
}

// The streams of the page, with what it takes for them to end in the state in which they began.
std::vector<Obj> ShieldedStreams(const Obj& page) {
  Document& document = page.document();
  Bytes content = ReadContent(page["Contents"]);
  const Balance balance = Weigh(content);
  if (!balance.surplus.empty()) return {document.NewStream(Enclosed(Balanced(std::move(content))))};

  std::vector<Obj> streams = StreamsOf(page["Contents"]);
  if (balance.exposed)
    streams.insert(streams.begin(), document.NewStream("q\n", {}, Obj::Compression::kNone));
  const Bytes closing = Concat(balance.closing, balance.exposed ? "Q\n" : "");
  if (!closing.empty()) streams.push_back(document.NewStream("\n" + closing, {}, Obj::Compression::kNone));
  return streams;
}

}  // namespace

Bytes ReadContent(const Obj& contents) {
  Bytes content;
  for (const Obj& stream : StreamsOf(contents)) {
    if (!content.empty()) content += '\n';
    content += stream.StreamData();
    Require(content.size() <= kMaxContentSize, "The content is too large");
  }
  return content;
}

Bytes Balanced(Bytes content) {
  const Balance balance = Weigh(content);
  for (const size_t position : balance.surplus) content[position] = ' ';
  if (!balance.closing.empty()) content += "\n" + balance.closing;
  return content;
}

void PlaceContent(const Obj& page, ByteView content, Placement placement, Obj::Compression compression) {
  Document& document = page.document();
  if (placement == Placement::kReplace || StreamsOf(page["Contents"]).empty()) {
    page.Put("Contents", document.NewStream(content, {}, compression));
    return;
  }
  const bool over = placement == Placement::kOver;
  const std::vector<Obj> old = over ? ShieldedStreams(page) : StreamsOf(page["Contents"]);
  Array streams;
  streams.items.assign(old.begin(), old.end());
  streams.items.insert(over ? streams.items.end() : streams.items.begin(),
                       document.NewStream("\n" + Enclosed(content), {}, compression));
  page.Put("Contents", std::move(streams));
}

}  // namespace corvex
