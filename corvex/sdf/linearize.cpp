#include "sdf/linearize.h"

#include <algorithm>
#include <bit>

#include "base/flate.h"
#include "base/mupdf.h"
#include "sdf/revisionwriter.h"

namespace corvex {
namespace {

// Attributes that a page takes from the nodes above it (7.7.3.4). A linearized file gives each page its own,
// so that a page's section holds all that it needs.
constexpr std::string_view kInheritable[] = {"Resources", "MediaBox", "CropBox", "Rotate"};
// Catalog entries that a reader needs to open the document (F.3.4).
constexpr std::string_view kOpenDocumentKeys[] = {"ViewerPreferences", "PageMode", "Threads", "OpenAction",
                                                  "AcroForm"};
constexpr int kMaxPageTreeDepth = 256;
// Offsets in the first section are written this wide and filled in at the end.
constexpr size_t kFieldWidth = 10;

// What an object is used by (F.4): pages, thumbnails, and the document as a whole.
struct Use {
  // Of the pages after the first: the first one met, and how many.
  int page = -1, pages = 0;
  int thumb = -1, thumbs = 0;
  bool first_page = false, open_document = false, outlines = false, other = false;
};

// The sections of a linearized file, in their order.
enum class Part { kNone, kDocument, kFirstPage, kFirstPageShared, kPage, kShared, kRest };

class BitWriter {
 public:
  void Put(uint64_t value, int bits) {
    Require(bits >= 64 || value >> bits == 0, "The file is too large to be linearized");
    for (int bit = bits; bit-- > 0;) {
      m_byte = static_cast<uint8_t>(m_byte << 1 | (value >> bit & 1));
      if (++m_count == 8) Flush();
    }
  }
  // Each row of a hint table begins on a byte.
  void Flush() {
    if (m_count == 0) return;
    m_bytes += static_cast<char>(m_byte << (8 - m_count));
    m_byte = 0;
    m_count = 0;
  }
  Bytes& bytes() {
    Flush();
    return m_bytes;
  }

 private:
  Bytes m_bytes;
  uint8_t m_byte = 0;
  int m_count = 0;
};

int BitsFor(uint64_t value) {
  return std::bit_width(value);
}

std::string Padded(size_t value) {
  std::string text = std::to_string(value);
  Require(text.size() <= kFieldWidth, "The file is too large to be linearized");
  text.resize(kFieldWidth, ' ');
  return text;
}

// The page tree's leaves, each once, and in `nodes` the others.
std::vector<int> PagesInOrder(Document& document, std::vector<int>* nodes) {
  struct Node {
    Obj obj;
    int depth;
  };
  std::vector<Node> pending{{document.Catalog()["Pages"], 0}};
  std::vector<bool> seen(document.XRefSize());
  std::vector<int> pages;
  while (!pending.empty()) {
    const Node node = pending.back();
    pending.pop_back();
    const int number = node.obj.number();
    if (number <= 0 || number >= std::ssize(seen) || seen[number] || node.depth > kMaxPageTreeDepth ||
        !LoadContent(document, number))
      continue;
    seen[number] = true;
    const Obj kids = node.obj["Kids"];
    if (node.obj["Type"].IsName("Page") || !kids.IsArray()) {
      pages.push_back(number);
      continue;
    }
    if (nodes) nodes->push_back(number);
    const std::vector<Obj> items = kids.Items();
    for (auto kid = items.rbegin(); kid != items.rend(); ++kid) pending.push_back({*kid, node.depth + 1});
  }
  return pages;
}

// Where one object stands in the file, as written before the hint stream went in.
struct Placed {
  int number = 0;
  size_t start = 0, end = 0;
  size_t length() const { return end - start; }
};

class Linearizer {
 public:
  Linearizer(Document& document, StoredFile file, const std::vector<int>& kept, FileOutput& out)
      : m_document(document), m_file(std::move(file)), m_kept(kept), m_out(out), m_size(document.XRefSize()) {
    // The outline dictionary shall be an indirect object (7.7.2), and the outline hint table names it by its
    // number (F.4.5): direct outlines are written as an object of their own, numbered past the document's.
    if (const Obj outlines = document.Catalog()["Outlines"]; outlines.IsDict() && !outlines.IsIndirect()) {
      m_directOutlines = m_size++;
      m_kept.push_back(m_directOutlines);
    }
    m_use.resize(m_size);
    m_part.assign(m_size, Part::kNone);
    m_stamp.assign(m_size, -1);
    m_isPageTreeNode.resize(m_size);
    m_isTreePage.resize(m_size);
    for (const int number : m_kept) m_part[number] = Part::kRest;
  }

  StoredFile Write() &&;

 private:
  bool InPlan(int number) const {
    return number > 0 && number < std::ssize(m_part) && m_part[number] != Part::kNone;
  }
  void FindPages();
  void FindUses();
  template <class Mark>
  void Walk(const Obj& start, int top_page, Mark mark);
  void Classify();
  void Order();
  void PushInheritedAttributes(RevisionWriter& writer);
  Bytes HintStream(int hint_number, const std::vector<Placed>& first_page, const std::vector<Placed>& rest);

  Document& m_document;
  StoredFile m_file;
  std::vector<int> m_kept;
  FileOutput& m_out;
  // The document's numbers, and one more for direct outlines.
  int m_size;
  int m_directOutlines = 0;

  std::vector<int> m_pages, m_pageTreeNodes;
  std::vector<Use> m_use;
  std::vector<Part> m_part;
  std::vector<int> m_stamp;
  std::vector<bool> m_isPageTreeNode, m_isTreePage;
  int m_walks = 0;
  int m_outlines = 0;
  bool m_outlinesFirst = false;

  // The file's numbers, by the object's number in the document.
  std::vector<FileNumber> m_numbers;
  std::vector<int> m_altered;
  // By the object's number in the document, in the order of the file.
  std::vector<int> m_documentObjects, m_firstPage, m_later;
  // The objects of each page after the first: the page's own count, from its page object on.
  std::vector<size_t> m_pageCounts;
  size_t m_sharedCount = 0, m_outlineCount = 0, m_outlineStart = 0;
};

void Linearizer::FindPages() {
  m_pages = PagesInOrder(m_document, &m_pageTreeNodes);
  for (const int number : m_pageTreeNodes) m_isPageTreeNode[number] = true;
  for (const int number : m_pages) m_isTreePage[number] = true;
  Require(!m_pages.empty() && std::ranges::all_of(m_pages, [&](int page) { return InPlan(page); }),
          "The document cannot be linearized: its page tree has no pages");
}

bool IsPage(pdf_obj* content) {
  fz_context* context = MuContext();
  return pdf_is_dict(context, content) &&
         pdf_name_eq(context, pdf_dict_get(context, content, PDF_NAME(Type)), PDF_NAME(Page));
}

// What a page takes from the nodes above it, by key.
std::vector<std::pair<std::string, Obj>> InheritedBy(const Obj& page) {
  std::vector<std::pair<std::string, Obj>> inherited;
  for (const std::string_view key : kInheritable) {
    const std::string name(key);
    if (page[name].Exists()) continue;
    if (Obj value = page["Parent"].Inherited(name); value.Exists()) inherited.emplace_back(name, value);
  }
  return inherited;
}

// Calls `mark(number, in_thumbnail)` once for each object that `start` leads to, without crossing into
// another page: a page's objects are what it uses, not what its links point to. From the page `top_page`,
// with what it inherits, the walk takes its thumbnail too (F.4.3): an object that both use is the page's or
// the thumbnail's by whichever reaches it first, the page's entries taken in the order of their keys, depth
// first.
template <class Mark>
void Linearizer::Walk(const Obj& start, int top_page, Mark mark) {
  fz_context* context = MuContext();
  const int walk = ++m_walks;
  struct Step {
    pdf_obj* value;
    bool is_stream = false, is_node = false, in_thumbnail = false, is_start = false;
  };
  std::vector<Step> pending{{start.raw(), false, false, false, true}};
  std::vector<std::pair<std::string, Obj>> inherited;
  while (!pending.empty()) {
    Step step = pending.back();
    pending.pop_back();
    if (pdf_is_indirect(context, step.value)) {
      const int number = pdf_to_num(context, step.value);
      if (!InPlan(number) || m_stamp[number] == walk) continue;
      pdf_obj* content = LoadContent(m_document, number);
      // A page that is none of the tree's is walked where it is the start, as the object that it is.
      if (number != top_page && IsPage(content) && (!step.is_start || m_isTreePage[number])) continue;
      m_stamp[number] = walk;
      mark(number, step.in_thumbnail);
      if (number == top_page) {
        // The way back up the tree is no use; what the page inherits, the file gives it.
        std::vector<std::pair<std::string_view, pdf_obj*>> entries;
        for (int i = 0; i < pdf_dict_len(context, content); ++i) {
          if (pdf_dict_get_key(context, content, i) != PDF_NAME(Parent))
            entries.emplace_back(pdf_to_name(context, pdf_dict_get_key(context, content, i)),
                                 pdf_dict_get_val(context, content, i));
        }
        inherited = InheritedBy(m_document.Object(number));
        for (const auto& [name, value] : inherited) entries.emplace_back(name, value.raw());
        std::ranges::sort(entries, {}, &std::pair<std::string_view, pdf_obj*>::first);
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
          pending.push_back({entry->second, false, false, step.in_thumbnail || entry->first == "Thumb"});
        continue;
      }
      step = {content, Mu(pdf_obj_num_is_stream, m_document.raw(), number) != 0, m_isPageTreeNode[number],
              step.in_thumbnail};
    } else if (!step.is_start && IsPage(step.value)) {
      // A page written in place is none of the tree's, and like theirs, what it uses is not walked.
      continue;
    }
    const bool is_page = IsPage(step.value);
    for (int i = pdf_array_len(context, step.value); i-- > 0;)
      pending.push_back({pdf_array_get(context, step.value, i), false, false, step.in_thumbnail});
    for (int i = pdf_dict_len(context, step.value); i-- > 0;) {
      pdf_obj* key = pdf_dict_get_key(context, step.value, i);
      // The writer sets the length.
      if (step.is_stream && key == PDF_NAME(Length)) continue;
      if (is_page && key == PDF_NAME(Parent)) continue;
      // The pages hold those in the file.
      if (step.is_node &&
          std::ranges::find(kInheritable, pdf_to_name(context, key)) != std::end(kInheritable))
        continue;
      pending.push_back({pdf_dict_get_val(context, step.value, i), false, false, step.in_thumbnail});
    }
  }
}

void Linearizer::FindUses() {
  Require(InPlan(m_document.Catalog().number()), "The document cannot be linearized: its catalog is direct");
  for (int index = 0; index < std::ssize(m_pages); ++index) {
    const int page = m_pages[index];
    Walk(m_document.Object(page), page, [&](int number, bool in_thumbnail) {
      Use& use = m_use[number];
      if (in_thumbnail) {
        if (use.thumbs++ == 0) use.thumb = index;
      } else if (index == 0) {
        use.first_page = true;
      } else if (use.pages++ == 0) {
        use.page = index;
      }
    });
  }
  const Obj catalog = m_document.Catalog();
  for (const auto& [key, value] : catalog.Entries()) {
    const bool opens = std::ranges::find(kOpenDocumentKeys, key) != std::end(kOpenDocumentKeys);
    Walk(value, 0, [&](int number, bool) {
      Use& use = m_use[number];
      (opens ? use.open_document : key == "Outlines" ? use.outlines : use.other) = true;
    });
  }
  // The writer makes the encryption dictionary anew, and the catalog has been walked.
  for (const auto& [key, value] : m_document.Trailer().Entries()) {
    if (key != "Root" && key != "Encrypt")
      Walk(value, 0, [&](int number, bool) { m_use[number].other = true; });
  }
  m_outlinesFirst = catalog["PageMode"].IsName("UseOutlines");
  if (const Obj outlines = catalog["Outlines"]; InPlan(outlines.number()) && outlines != catalog)
    m_outlines = outlines.number();
  if (m_directOutlines) m_outlines = m_directOutlines;
}

void Linearizer::Classify() {
  const int catalog = m_document.Catalog().number();
  for (const int number : m_kept) {
    const Use& use = m_use[number];
    const bool only_pages = !use.other && !use.thumbs && !use.outlines;
    Part& part = m_part[number];
    if (number == catalog) {
      part = Part::kDocument;
    } else if (number == m_outlines || use.outlines) {
      // The outlines are a group of their own, whatever else uses them.
      part = Part::kRest;
      m_use[number].outlines = true;
    } else if (use.open_document) {
      part = Part::kDocument;
    } else if (use.first_page) {
      part = only_pages && !use.pages ? Part::kFirstPage : Part::kFirstPageShared;
    } else if (use.pages == 1 && only_pages) {
      part = Part::kPage;
    } else if (use.pages > 1) {
      part = Part::kShared;
    } else {
      part = Part::kRest;
    }
  }
  // Whatever else refers to them, pages have their places.
  m_part[m_pages[0]] = Part::kFirstPage;
  for (int index = 1; index < std::ssize(m_pages); ++index) {
    m_part[m_pages[index]] = Part::kPage;
    m_use[m_pages[index]].page = index;
  }
}

void Linearizer::Order() {
  const int catalog = m_document.Catalog().number();
  const auto is_outline = [&](int number) { return m_part[number] == Part::kRest && m_use[number].outlines; };
  std::vector<int> outline_group;
  if (m_outlines) outline_group.push_back(m_outlines);
  for (const int number : m_kept) {
    if (is_outline(number) && number != m_outlines) outline_group.push_back(number);
  }

  m_documentObjects.push_back(catalog);
  for (const int number : m_kept) {
    if (m_part[number] == Part::kDocument && number != catalog) m_documentObjects.push_back(number);
  }

  // The first page, then what it alone uses, then what it shares.
  m_firstPage.push_back(m_pages[0]);
  for (const Part wanted : {Part::kFirstPage, Part::kFirstPageShared}) {
    for (const int number : m_kept) {
      if (m_part[number] == wanted && number != m_pages[0]) m_firstPage.push_back(number);
    }
  }
  m_outlineCount = m_outlines ? outline_group.size() : 0;
  if (m_outlinesFirst && m_outlineCount) {
    m_outlineStart = m_firstPage.size();
    m_firstPage.insert(m_firstPage.end(), outline_group.begin(), outline_group.end());
  }
  m_sharedCount = m_firstPage.size();

  // Each later page with what it alone uses; then what they share.
  std::vector<std::vector<int>> own(m_pages.size());
  for (const int number : m_kept) {
    if (m_part[number] == Part::kPage && m_use[number].page > 0 && number != m_pages[m_use[number].page])
      own[m_use[number].page].push_back(number);
  }
  for (size_t index = 1; index < m_pages.size(); ++index) {
    m_later.push_back(m_pages[index]);
    m_later.insert(m_later.end(), own[index].begin(), own[index].end());
    m_pageCounts.push_back(own[index].size() + 1);
  }
  for (const int number : m_kept) {
    if (m_part[number] == Part::kShared) m_later.push_back(number);
  }

  // The page tree, thumbnails in the order of their pages, the outlines, and what is left.
  std::vector<bool> placed(m_part.size());
  for (const int number : m_firstPage) placed[number] = true;
  // The outlines are one group, whatever else uses them.
  if (m_outlineCount) std::ranges::for_each(outline_group, [&](int number) { placed[number] = true; });
  const auto place = [&](int number) {
    if (m_part[number] == Part::kRest && !placed[number]) {
      placed[number] = true;
      m_later.push_back(number);
    }
  };
  for (const int number : m_pageTreeNodes) place(number);
  std::vector<std::vector<int>> thumbnails(m_pages.size());
  std::vector<int> shared_thumbnails;
  for (const int number : m_kept) {
    const Use& use = m_use[number];
    if (use.thumbs == 1) thumbnails[use.thumb].push_back(number);
    if (use.thumbs > 1) shared_thumbnails.push_back(number);
  }
  for (const std::vector<int>& numbers : thumbnails) std::ranges::for_each(numbers, place);
  std::ranges::for_each(shared_thumbnails, place);
  if (!m_outlinesFirst && m_outlineCount) {
    m_outlineStart = m_later.size();
    m_later.insert(m_later.end(), outline_group.begin(), outline_group.end());
  }
  std::ranges::for_each(m_kept, place);
}

// Only the copies in the file change; the document keeps its page tree as it is.
void Linearizer::PushInheritedAttributes(RevisionWriter& writer) {
  for (const int number : m_pages) {
    const Obj page = m_document.Object(number);
    const std::vector<std::pair<std::string, Obj>> inherited = InheritedBy(page);
    if (inherited.empty()) continue;
    Obj copy = page.Clone();
    for (const auto& [name, value] : inherited) copy.Put(name, value);
    writer.substitutes.emplace(number, copy);
    m_altered.push_back(number);
  }
  if (m_directOutlines) {
    const Obj catalog = m_document.Catalog();
    writer.substitutes.emplace(m_directOutlines, catalog["Outlines"].Clone());
    const Obj copy = catalog.Clone();
    Mu(pdf_dict_put_drop, copy.raw(), PDF_NAME(Outlines),
       Mu(pdf_new_indirect, m_document.raw(), m_directOutlines, 0));
    writer.substitutes.emplace(catalog.number(), copy);
    m_altered.push_back(catalog.number());
  }
  for (const int number : m_pageTreeNodes) {
    const Obj node = m_document.Object(number);
    if (std::ranges::none_of(kInheritable,
                             [&](std::string_view key) { return node[std::string(key)].Exists(); }))
      continue;
    const auto substitute = writer.substitutes.find(number);
    Obj copy = (substitute != writer.substitutes.end() ? substitute->second : node).Clone();
    for (const std::string_view key : kInheritable) copy.Erase(std::string(key));
    writer.substitutes.insert_or_assign(number, copy);
    m_altered.push_back(number);
  }
}

// The page offset and shared object hint tables (F.4.1, F.4.2), and the outline table (F.4.5). Offsets are
// those of a file without the hint stream.
Bytes Linearizer::HintStream(int hint_number, const std::vector<Placed>& first_page,
                             const std::vector<Placed>& rest) {
  struct Page {
    size_t objects, length;
    std::vector<int> shared;
  };
  const int page_count = static_cast<int>(m_pages.size());
  std::vector<Page> pages(page_count);
  pages[0] = {first_page.size(), first_page.back().end - first_page.front().start, {}};

  // Shared objects are identified by their place in the table: those of the first page, then the others.
  std::vector<int> shared_index(m_part.size(), -1);
  std::vector<size_t> shared_lengths;
  for (size_t i = 0; i < m_sharedCount; ++i) {
    shared_index[m_firstPage[i]] = static_cast<int>(shared_lengths.size());
    shared_lengths.push_back(first_page[i].length());
  }
  size_t at = 0;
  for (int index = 1; index < page_count; ++index) {
    const size_t count = m_pageCounts[index - 1];
    pages[index] = {count, rest[at + count - 1].end - rest[at].start, {}};
    at += count;
  }
  const size_t first_shared = at;
  for (; at < rest.size() && m_part[m_later[at]] == Part::kShared; ++at) {
    shared_index[m_later[at]] = static_cast<int>(shared_lengths.size());
    shared_lengths.push_back(rest[at].length());
  }
  // Only pages after the first refer to shared objects (F.4.1); their walks are repeated to learn which. What
  // such a page reaches in the first page's section or the shared one is used by something else as well.
  for (int index = 1; index < page_count; ++index) {
    Page& page = pages[index];
    Walk(m_document.Object(m_pages[index]), m_pages[index], [&](int number, bool in_thumbnail) {
      if (!in_thumbnail && shared_index[number] >= 0) page.shared.push_back(shared_index[number]);
    });
    std::ranges::sort(page.shared);
  }

  const auto least = [&](auto field) { return std::ranges::min(pages, {}, field).*field; };
  const auto most = [&](auto field) { return std::ranges::max(pages, {}, field).*field; };
  const size_t least_objects = least(&Page::objects), least_length = least(&Page::length);
  const int object_bits = BitsFor(most(&Page::objects) - least_objects);
  const int length_bits = BitsFor(most(&Page::length) - least_length);
  size_t most_shared = 0;
  for (const Page& page : pages) most_shared = std::max(most_shared, page.shared.size());
  const int shared_count_bits = BitsFor(most_shared), shared_id_bits = BitsFor(shared_lengths.size());

  BitWriter hints;
  // Table F.3.
  hints.Put(least_objects, 32);
  hints.Put(first_page.front().start, 32);
  hints.Put(object_bits, 16);
  hints.Put(least_length, 32);
  hints.Put(length_bits, 16);
  // Content streams are not located within a page (items 6 to 9): each spans the page.
  hints.Put(0, 32);
  hints.Put(0, 16);
  hints.Put(least_length, 32);
  hints.Put(length_bits, 16);
  hints.Put(shared_count_bits, 16);
  hints.Put(shared_id_bits, 16);
  // Nor are shared objects placed within a page's content.
  hints.Put(0, 16);
  hints.Put(1, 16);
  // Table F.4, each item for all pages in turn.
  const auto row = [&](auto value, int bits) {
    for (const Page& page : pages) hints.Put(value(page), bits);
    hints.Flush();
  };
  row([&](const Page& page) { return page.objects - least_objects; }, object_bits);
  row([&](const Page& page) { return page.length - least_length; }, length_bits);
  row([&](const Page& page) { return page.shared.size(); }, shared_count_bits);
  for (const Page& page : pages) {
    for (const int index : page.shared) hints.Put(index, shared_id_bits);
  }
  hints.Flush();
  row([&](const Page& page) { return page.length - least_length; }, length_bits);

  const size_t shared_offset = hints.bytes().size();
  // Table F.5; each object is a group of its own.
  const bool has_shared = first_shared < at;
  const size_t least_group = std::ranges::min(shared_lengths);
  const int group_bits = BitsFor(std::ranges::max(shared_lengths) - least_group);
  hints.Put(has_shared ? m_numbers[m_later[first_shared]].number : 0, 32);
  hints.Put(has_shared ? rest[first_shared].start : 0, 32);
  hints.Put(m_sharedCount, 32);
  hints.Put(shared_lengths.size(), 32);
  hints.Put(0, 16);
  hints.Put(least_group, 32);
  hints.Put(group_bits, 16);
  for (const size_t length : shared_lengths) hints.Put(length - least_group, group_bits);
  hints.Flush();
  // No group has a signature, and each has one object, which takes no bits.
  for (size_t i = 0; i < shared_lengths.size(); ++i) hints.Put(0, 1);
  hints.Flush();

  Bytes entries = Concat("/S ", shared_offset);
  if (m_outlineCount) {
    // Table F.6; the group runs to the end of the last object that the outlines use.
    const std::vector<Placed>& section = m_outlinesFirst ? first_page : rest;
    const std::vector<int>& order = m_outlinesFirst ? m_firstPage : m_later;
    const size_t start = m_outlineStart;
    size_t end = section[start].end;
    for (size_t i = 0; i < order.size(); ++i) {
      if (m_use[order[i]].outlines) end = std::max(end, section[i].end);
    }
    entries += Concat("/O ", hints.bytes().size());
    hints.Put(m_numbers[order[start]].number, 32);
    hints.Put(section[start].start, 32);
    hints.Put(m_outlineCount, 32);
    hints.Put(end - section[start].start, 32);
  }

  Bytes data = Deflate(hints.bytes());
  if (const Encryption* encryption = m_file.encryption.get()) {
    const Cipher& cipher = encryption->cipher();
    data = cipher.Encrypt(cipher.streams, hint_number, 0, data);
  }
  return Concat(hint_number, " 0 obj\n<<", entries, "/Filter/FlateDecode/Length ", data.size(),
                ">>\nstream\n", data, "\nendstream\nendobj\n");
}

StoredFile Linearizer::Write() && {
  FindPages();
  FindUses();
  Classify();
  Order();

  // The later sections are numbered from 1, so that the first page's section has the highest numbers.
  m_numbers.assign(m_size, {});
  int next = 1;
  for (const int number : m_later) m_numbers[number] = {next++};
  const int first_number = next++;  // the linearization dictionary's
  for (const int number : m_documentObjects) m_numbers[number] = {next++};
  const int encrypt_number = m_file.encryption ? next++ : 0;
  for (const int number : m_firstPage) m_numbers[number] = {next++};
  const int hint_number = next++;
  m_file.numbers = m_numbers;
  m_file.size = next;
  m_file.has_xref_stream = false;
  Require(m_out.position() == m_out.buffer().size(), "Linearizing needs the file in memory");

  const std::shared_ptr<const Encryption> encryption = m_file.encryption;
  RevisionWriter writer(m_document, std::move(m_file), m_out, false);
  PushInheritedAttributes(writer);
  const Bytes trailer_entries = writer.TrailerEntries();
  Bytes& buffer = m_out.buffer();
  const auto write = [&](const std::vector<int>& numbers) {
    std::vector<Placed> placed;
    for (const int number : numbers) {
      const size_t start = m_out.position();
      writer.WriteOne(number);
      placed.push_back({m_numbers[number].number, start, m_out.position()});
    }
    return placed;
  };
  const auto dictionary = [&](size_t length, size_t hint_offset, size_t hint_length, size_t first_page_end,
                              size_t main_table) {
    return Concat(first_number, " 0 obj\n<</Linearized 1/L ", Padded(length), "/H[", Padded(hint_offset), ' ',
                  Padded(hint_length), "]/O ", m_numbers[m_pages[0]].number, "/E ", Padded(first_page_end),
                  "/N ", m_pages.size(), "/T ", Padded(main_table), ">>\nendobj\n");
  };
  const auto first_trailer = [&](size_t main_section) {
    Bytes trailer = Concat("trailer\n<</Size ", hint_number + 1, trailer_entries);
    if (encrypt_number) trailer += Concat("/Encrypt ", encrypt_number, " 0 R");
    return Concat(trailer, "/Prev ", Padded(main_section), ">>\nstartxref\n0\n%%EOF\n");
  };

  // F.3: the header, the linearization dictionary and the first page's cross-reference section, whose offsets
  // are filled in once they are known.
  const size_t dictionary_offset = m_out.position();
  m_out.Append(dictionary(0, 0, 0, 0, 0));
  const size_t first_section = m_out.position();
  XRefSection placeholder;
  for (int number = first_number; number <= hint_number; ++number) placeholder.AddAtOffset(number, 0, 0);
  m_out.Append(placeholder.PrintTable() + first_trailer(0));

  std::vector<Placed> document_section = write(m_documentObjects);
  if (encrypt_number) {
    const size_t start = m_out.position();
    m_out.Append(Concat(encrypt_number, " 0 obj\n", encryption->dictionary(), "\nendobj\n"));
    document_section.push_back({encrypt_number, start, m_out.position()});
  }
  const size_t hint_offset = m_out.position();
  const std::vector<Placed> first_page = write(m_firstPage);
  const std::vector<Placed> rest = write(m_later);
  m_file = std::move(writer).TakeFile();
  m_file.altered = std::move(m_altered);
  // A number past the document's would name the next object that it makes.
  m_file.numbers.resize(m_document.XRefSize());

  const Bytes hint_stream = HintStream(hint_number, first_page, rest);
  buffer.insert(hint_offset, hint_stream);
  const size_t shift = hint_stream.size();

  // F.3.11: the main section holds the objects numbered below the first section's.
  XRefSection main, first;
  main.FillUpTo(1);
  for (const Placed& placed : rest) main.AddAtOffset(placed.number, 0, placed.start + shift);
  first.AddAtOffset(first_number, 0, dictionary_offset);
  for (const Placed& placed : document_section) first.AddAtOffset(placed.number, 0, placed.start);
  first.AddAtOffset(hint_number, 0, hint_offset);
  for (const Placed& placed : first_page) first.AddAtOffset(placed.number, 0, placed.start + shift);
  const size_t main_section = m_out.position();
  const Bytes main_table = main.PrintTable();
  // /T is the end of the line before the first entry.
  const size_t first_entry = main_section + main_table.find("\n0000000000 65535 f");
  m_out.Append(Concat(main_table, "trailer\n<</Size ", first_number,
                      trailer_entries.substr(trailer_entries.rfind("/ID[")), ">>\nstartxref\n", first_section,
                      "\n%%EOF\n"));

  const Bytes head =
      dictionary(buffer.size(), hint_offset, shift, first_page.back().end + shift, first_entry) +
      first.PrintTable() + first_trailer(main_section);
  Require(head.size() ==
              first_section + placeholder.PrintTable().size() + first_trailer(0).size() - dictionary_offset,
          "The linearization dictionary does not fit its place");
  buffer.replace(dictionary_offset, head.size(), head);

  m_file.xref_offset = first_section;
  m_file.encrypt_entry = encrypt_number ? Concat(encrypt_number, " 0 R") : Bytes();
  return std::move(m_file);
}

}  // namespace

bool CanLinearize(Document& document) {
  return !PagesInOrder(document, nullptr).empty();
}

StoredFile WriteLinearized(Document& document, StoredFile file, const std::vector<int>& kept,
                           FileOutput& out) {
  return Linearizer(document, std::move(file), kept, out).Write();
}

}  // namespace corvex
