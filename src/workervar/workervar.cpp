#include "workervar/workervar.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

#define WORKERVAR_CHECK_OF(value, condition) \
  if (!(condition)) throw CheckFailure(#condition, value)
#define WORKERVAR_CHECK(condition) WORKERVAR_CHECK_OF(*this, condition)

namespace velmora {

struct ArrayPayload {
  std::vector<WorkerVar> elements;
};

// Entries in the order of their keys' arrival. Messages hold a few keys, which a scan finds fastest; from
// kScanned on, a table of open addressing finds them by hash.
struct DictionaryPayload {
  static constexpr size_t kScanned = 8;

  // SIZE_MAX for an absent key.
  size_t Find(std::string_view key) const {
    if (slots.empty()) {
      for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].first == key) return i;
      return SIZE_MAX;
    }
    for (size_t slot = Hash(key);; ++slot) {
      const uint32_t taken = slots[slot & (slots.size() - 1)];
      if (taken == 0) return SIZE_MAX;
      if (entries[taken - 1].first == key) return taken - 1;
    }
  }

  void Append(std::string key, WorkerVar value) {
    entries.emplace_back(std::move(key), std::move(value));
    if (slots.empty() && entries.size() < kScanned) return;
    if (entries.size() * 2 > slots.size()) return Index(entries.size() * 2);
    Place(entries.size() - 1);
  }

  // Makes room for `capacity` entries with the table at most half full.
  void Index(size_t capacity) {
    if (capacity < kScanned) return;
    size_t size = 16;
    while (size < capacity * 2) size *= 2;
    if (size <= slots.size()) return;
    slots.assign(size, 0);
    for (size_t i = 0; i < entries.size(); ++i) Place(i);
  }

  void Place(size_t index) {
    size_t slot = Hash(entries[index].first);
    while (slots[slot & (slots.size() - 1)] != 0) ++slot;
    slots[slot & (slots.size() - 1)] = static_cast<uint32_t>(index + 1);
  }

  static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  WorkerDictionary::Entries entries;
  // An entry's index plus one; 0 is a free slot. A power of two long, or empty while a scan serves.
  std::vector<uint32_t> slots;
};

struct BufferPayload {
  std::span<uint8_t> bytes;
  std::shared_ptr<void> owner;
};

struct JsonPayload {
  std::string text;
};

namespace {

const WorkerVar& Undefined() {
  static const auto* undefined = new WorkerVar;
  return *undefined;
}

size_t CheckedBufferSize(size_t size) {
  if (size > UINT32_MAX) throw std::length_error("An array buffer must be smaller than 4 GiB");
  return size;
}

// A fresh canvas of 33 MiB costs 27 ms of page faults and clearing, 4 ms in huge pages, and 2 ms if it is
// one that JavaScript has dropped. So large buffers come in huge pages, and those dropped last are kept for
// other bytes, up to 80 MiB: two canvases of a page of A4 at 300 dpi, or what JavaScript drops between two
// collections. (A canvas is not cleared: its rows are laid by the threads that draw them.) A large buffer of
// zeros is mapped afresh: the kernel clears its pages on the threads that first touch them, and nothing waits
// for JavaScript's collector.
// A smaller buffer, such as the canvas of a small page, costs more in page faults than in clearing it (a
// fresh canvas of 172 KiB mapped page by page: 115 us of faults, a draw of its page 80 us; one of 25 KiB from
// malloc, which took fresh memory for it until JavaScript dropped some: 30 to 50 us of faults, its page 70
// us): those dropped last are kept, up to 64 MiB (what JavaScript drops between two collections), and cleared
// when they are lent again as zeros. Until JavaScript drops some, each is fresh: it is cut from a mapping of
// huge pages, whose rest is kept for the next ones (a huge page of 2 MiB costs 180 us to fault in, its share
// of 172 KiB 15 us). A buffer below kMinSize is copied into JavaScript (kSmallBuffer), and malloc soon has
// it back.
// Pages differ in size, so a kept block lends its head to a smaller buffer and keeps the rest, and blocks
// that meet again when they are dropped are kept as one.
class Blocks {
 public:
  static constexpr size_t kMinSize = size_t{16} << 10;

  static Blocks& Of(size_t size) {
    // Buffers may be dropped while the process ends.
    static auto* const small = new Blocks({.granule = kPage, .keptBytes = size_t{64} << 20, .clears = true});
    static auto* const large =
        new Blocks({.granule = kHugePage, .keptBytes = size_t{80} << 20, .clears = false});
    return size >= kMinLarge ? *large : *small;
  }

  std::shared_ptr<uint8_t> Take(size_t size, bool zeros) {
    const size_t length = (size + m_rules.granule - 1) & ~(m_rules.granule - 1);
    std::optional<Block> block;
    if (!zeros || m_rules.clears) block = Kept(length);
    if (block && zeros) std::memset(block->start, 0, size);
    if (!block) block = Fresh(length);
    return {block->start, [this, lent = *block](uint8_t*) { Give(lent); }};
  }

 private:
  static constexpr size_t kPage = size_t{4} << 10;
  static constexpr size_t kHugePage = size_t{2} << 20;
  static constexpr size_t kMinLarge = size_t{4} << 20;

  struct Block {
    uint8_t* start;
    size_t length;

    uint8_t* end() const { return start + length; }
  };
  struct Rules {
    size_t granule;    // what a block's start and length are multiples of
    size_t keptBytes;  // how many bytes of dropped blocks are kept at most
    bool clears;       // whether a kept block is cleared to be lent as zeros, or lent only for other bytes
  };

  explicit Blocks(Rules rules) : m_rules(rules) {}

  // The smallest that is long enough, of those the one dropped last, whose bytes are the likeliest to be in
  // the cache still. A rest too short for any buffer of these is lent with the head.
  std::optional<Block> Kept(size_t length) {
    std::lock_guard lock(m_mutex);
    auto best = m_kept.rend();
    for (auto kept = m_kept.rbegin(); kept != m_kept.rend(); ++kept) {
      if (kept->length >= length && (best == m_kept.rend() || kept->length < best->length)) best = kept;
    }
    if (best == m_kept.rend()) return std::nullopt;
    Block lent = *best;
    if (lent.length - length >= std::max(kMinSize, m_rules.granule)) {
      lent.length = length;
      *best = {lent.end(), best->length - length};
    } else {
      m_kept.erase(std::next(best).base());
    }
    m_keptBytes -= lent.length;
    return lent;
  }

  // The head of a mapping of whole huge pages, which the kernel backs with them where it can; the rest is
  // kept for the next buffers.
  Block Fresh(size_t length) {
    Block mapped = Map((length + kHugePage - 1) & ~(kHugePage - 1));
    if (mapped.length - length < kMinSize) return mapped;
    Give({mapped.start + length, mapped.length - length});
    mapped.length = length;
    return mapped;
  }

  static Block Map(size_t length) {
    void* mapped =
        mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* const start = static_cast<uint8_t*>(mapped);
    const size_t head = -reinterpret_cast<uintptr_t>(start) & (kHugePage - 1);
    if (head) munmap(start, head);
    munmap(start + head + length, kHugePage - head);
    madvise(start + head, length, MADV_HUGEPAGE);
    return {start + head, length};
  }

  // The oldest kept blocks make room for the one dropped last: the next buffers are likeliest of its size.
  void Give(Block block) {
    std::vector<Block> freed;
    {
      std::lock_guard lock(m_mutex);
      m_keptBytes += block.length;
      for (auto kept = m_kept.begin(); kept != m_kept.end();) {
        if (kept->end() != block.start && block.end() != kept->start) {
          ++kept;
          continue;
        }
        block = {kept->end() == block.start ? kept->start : block.start, block.length + kept->length};
        kept = m_kept.erase(kept);
      }
      m_kept.push_back(block);
      while (m_keptBytes > m_rules.keptBytes) {
        freed.push_back(m_kept.front());
        m_keptBytes -= m_kept.front().length;
        m_kept.pop_front();
      }
    }
    for (const Block& old : freed) munmap(old.start, old.length);
  }

  const Rules m_rules;
  std::mutex m_mutex;
  std::deque<Block> m_kept;
  size_t m_keptBytes = 0;
};

}  // namespace

WorkerVar::WorkerVar(std::string text) : m_value(std::make_shared<const std::string>(std::move(text))) {}
WorkerVar::WorkerVar(const WorkerVar&) = default;
WorkerVar::WorkerVar(WorkerVar&&) noexcept = default;
WorkerVar::~WorkerVar() = default;

WorkerVar& WorkerVar::operator=(WorkerVar other) noexcept {
  m_value = std::move(other.m_value);
  return *this;
}

bool WorkerVar::as_bool() const {
  WORKERVAR_CHECK(is_bool() || is_null() || is_undefined());
  return is_bool() && std::get<bool>(m_value);
}

double WorkerVar::as_double() const {
  WORKERVAR_CHECK(is_number() || is_null() || is_undefined());
  if (const auto* integer = std::get_if<int32_t>(&m_value)) return *integer;
  return is_number() ? std::get<double>(m_value) : 0;
}

int32_t WorkerVar::as_int() const {
  const double number = as_double();
  return number > INT32_MIN && number < 0x1p31 ? static_cast<int32_t>(number) : INT32_MIN;
}

const std::string& WorkerVar::as_string() const {
  WORKERVAR_CHECK(is_string());
  return payload<const std::string>();
}

std::string WorkerVar::Stringify() const {
  std::ostringstream text;
  const char* separator = "";
  switch (type()) {
    case WorkerVarType::kUndefined: return "undefined";
    case WorkerVarType::kNull: return "null";
    case WorkerVarType::kBool: return as_bool() ? "true" : "false";
    case WorkerVarType::kInteger: return std::to_string(as_int());
    case WorkerVarType::kNumber: text << as_double(); return text.str();
    case WorkerVarType::kString: return '"' + as_string() + '"';
    case WorkerVarType::kArray:
      for (const WorkerVar& element : payload<ArrayPayload>().elements) {
        text << std::exchange(separator, ", ") << element.Stringify();
      }
      return '[' + text.str() + ']';
    case WorkerVarType::kDictionary:
      for (const auto& [key, value] : payload<DictionaryPayload>().entries) {
        text << std::exchange(separator, ", ") << '"' << key << "\": " << value.Stringify();
      }
      return '{' + text.str() + '}';
    case WorkerVarType::kArrayBuffer: return "[BUFFER_DATA]";
    case WorkerVarType::kJson: return payload<const JsonPayload>().text;
  }
  return {};
}

WorkerArray::WorkerArray() {
  m_value = std::make_shared<ArrayPayload>();
}

WorkerArray::WorkerArray(const WorkerVar& value) : WorkerVar(value) {
  WORKERVAR_CHECK_OF(value, is_array());
}

uint32_t WorkerArray::size() const {
  return static_cast<uint32_t>(payload<ArrayPayload>().elements.size());
}

const WorkerVar& WorkerArray::get(uint32_t index) const {
  if (index < size()) return begin()[index];
  if (!ValueLocator::IsActive()) return Undefined();
  return ValueLocator::Absent(&payload<ArrayPayload>(), "[" + std::to_string(index) + "]");
}

void WorkerArray::set(uint32_t index, WorkerVar value) {
  auto& elements = payload<ArrayPayload>().elements;
  if (index >= elements.size()) elements.resize(size_t{index} + 1);
  elements[index] = std::move(value);
}

void WorkerArray::push_back(WorkerVar value) {
  payload<ArrayPayload>().elements.push_back(std::move(value));
}

void WorkerArray::resize(uint32_t size) {
  payload<ArrayPayload>().elements.resize(size);
}

void WorkerArray::reserve(size_t size) {
  payload<ArrayPayload>().elements.reserve(size);
}

const WorkerVar* WorkerArray::begin() const {
  return payload<ArrayPayload>().elements.data();
}

WorkerDictionary::WorkerDictionary() {
  m_value = std::make_shared<DictionaryPayload>();
}

WorkerDictionary::WorkerDictionary(std::initializer_list<Entries::value_type> entries) : WorkerDictionary() {
  reserve(entries.size());
  for (const auto& [key, value] : entries) set(key, value);
}

WorkerDictionary::WorkerDictionary(const WorkerVar& value) : WorkerVar(value) {
  WORKERVAR_CHECK_OF(value, is_dictionary());
}

const WorkerVar& WorkerDictionary::get(std::string_view key) const {
  const auto& dictionary = payload<DictionaryPayload>();
  const size_t found = dictionary.Find(key);
  if (found != SIZE_MAX) return dictionary.entries[found].second;
  if (!ValueLocator::IsActive()) return Undefined();
  return ValueLocator::Absent(&dictionary, "." + std::string(key));
}

void WorkerDictionary::set(std::string key, WorkerVar value) {
  auto& dictionary = payload<DictionaryPayload>();
  const size_t found = dictionary.Find(key);
  if (found != SIZE_MAX) {
    dictionary.entries[found].second = std::move(value);
  } else {
    WORKERVAR_CHECK(dictionary.entries.size() < UINT32_MAX);
    dictionary.Append(std::move(key), std::move(value));
  }
}

void WorkerDictionary::reserve(size_t size) {
  auto& dictionary = payload<DictionaryPayload>();
  dictionary.entries.reserve(size);
  dictionary.Index(size);
}

bool WorkerDictionary::has(std::string_view key) const {
  return payload<DictionaryPayload>().Find(key) != SIZE_MAX;
}

WorkerArray WorkerDictionary::keys() const {
  WorkerArray keys;
  keys.reserve(entries().size());
  for (const auto& entry : entries()) keys.push_back(entry.first);
  return keys;
}

const WorkerDictionary::Entries& WorkerDictionary::entries() const {
  return payload<DictionaryPayload>().entries;
}

namespace {

std::shared_ptr<uint8_t> NewBlock(size_t size, bool zeros) {
  if (CheckedBufferSize(size) >= Blocks::kMinSize) return Blocks::Of(size).Take(size, zeros);
  return std::shared_ptr<uint8_t>(zeros ? new uint8_t[size]() : new uint8_t[size],
                                  std::default_delete<uint8_t[]>());
}

}  // namespace

WorkerArrayBuffer WorkerArrayBuffer::Uninitialized(size_t size) {
  const std::shared_ptr<uint8_t> block = NewBlock(size, false);
  return WorkerArrayBuffer({block.get(), size}, block);
}

WorkerArrayBuffer::WorkerArrayBuffer(size_t size) : WorkerArrayBuffer(Zeros(size)) {}

WorkerArrayBuffer WorkerArrayBuffer::Zeros(size_t size) {
  const std::shared_ptr<uint8_t> block = NewBlock(size, true);
  return WorkerArrayBuffer({block.get(), size}, block);
}

WorkerArrayBuffer::WorkerArrayBuffer(const void* bytes, size_t size)
    : WorkerArrayBuffer(Uninitialized(size)) {
  if (size) std::memcpy(data(), bytes, size);
}

WorkerArrayBuffer::WorkerArrayBuffer(std::span<uint8_t> bytes, std::shared_ptr<void> owner) {
  CheckedBufferSize(bytes.size());
  m_value = std::make_shared<BufferPayload>(BufferPayload{bytes, std::move(owner)});
}

WorkerArrayBuffer::WorkerArrayBuffer(const WorkerVar& value) : WorkerVar(value) {
  WORKERVAR_CHECK_OF(value, is_array_buffer());
}

WorkerJson::WorkerJson(std::string text) {
  m_value = std::make_shared<const JsonPayload>(JsonPayload{std::move(text)});
}

WorkerJson::WorkerJson(const WorkerVar& value) : WorkerVar(value) {
  WORKERVAR_CHECK_OF(value, is_json());
}

const std::string& WorkerJson::text() const {
  return payload<const JsonPayload>().text;
}

namespace {

thread_local ValueLocator* t_locator = nullptr;

}  // namespace

const void* CheckFailure::SharedPayload(const WorkerVar& value) {
  return std::visit(
      []<class Held>(const Held& held) -> const void* {
        if constexpr (requires { held.get(); }) {
          return held.get();
        } else {
          return nullptr;
        }
      },
      value.m_value);
}

CheckFailure::CheckFailure(const std::string& condition, const WorkerVar& value)
    : std::runtime_error(condition), m_value(&value), m_shared(SharedPayload(value)) {}

CheckFailure::CheckFailure(const std::string& text, const CheckFailure& where)
    : std::runtime_error(text), m_value(where.m_value), m_shared(where.m_shared) {}

ValueLocator::ValueLocator(WorkerVar whole) : m_whole(std::move(whole)), m_outer(t_locator) {
  t_locator = this;
}

ValueLocator::~ValueLocator() {
  t_locator = m_outer;
}

bool ValueLocator::IsActive() {
  return t_locator;
}

const WorkerVar& ValueLocator::Absent(const void* container, std::string part) {
  // Enough for any request; a handler that looks up more in what it built itself needs none of them.
  constexpr size_t kMaxLookups = 4096;
  if (!t_locator || t_locator->m_absentCount >= kMaxLookups) return Undefined();
  ++t_locator->m_absentCount;
  return t_locator->m_absent.emplace_front(container, std::move(part), WorkerVar()).undefined;
}

std::optional<ValueLocator::Place> ValueLocator::Find(const CheckFailure& failure) const {
  if (!failure.m_value) return std::nullopt;
  const Lookup* absent = nullptr;
  for (const Lookup& lookup : m_absent) {
    if (&lookup.undefined == failure.m_value) absent = &lookup;
  }
  std::optional<Place> found;
  // Depth first: a message is a tree, and no deeper than its conversion allows.
  const auto visit = [&](auto& self, const WorkerVar& node, const std::string& path) -> void {
    const void* const shared = CheckFailure::SharedPayload(node);
    if (&node == failure.m_value || (shared && shared == failure.m_shared)) {
      found.emplace(path, node);
    } else if (absent && shared && shared == absent->container) {
      found.emplace(path + absent->part, absent->undefined);
    } else if (node.is_array()) {
      const auto& elements = node.payload<ArrayPayload>().elements;
      for (size_t i = 0; i < elements.size() && !found; ++i)
        self(self, elements[i], path + "[" + std::to_string(i) + "]");
    } else if (node.is_dictionary()) {
      for (const auto& [key, entry] : node.payload<DictionaryPayload>().entries) {
        if (found) break;
        self(self, entry, path + "." + key);
      }
    }
  };
  visit(visit, m_whole, "");
  // The whole message is no argument; its own keys are named without the dot that joins deeper ones.
  if (!found || found->path.empty()) return std::nullopt;
  if (found->path.starts_with(".")) found->path.erase(0, 1);
  return found;
}

uint8_t* WorkerArrayBuffer::data() const {
  return payload<BufferPayload>().bytes.data();
}

size_t WorkerArrayBuffer::size() const {
  return payload<BufferPayload>().bytes.size();
}

}  // namespace velmora
