/*
 * Keeps a filter's bytes in one buffer with one position; data() calls Load() before handing them
 * out, so that a derived filter can supply them. Reading and writing both advance the position and
 * the running count. Filters link through their attached pointers, and Chain() walks those links
 * to flush them and to refuse cycles. The Marshal functions turn a handle into bytes or into a
 * place to write to.
 */
#include "sdf/filter.h"

#include <sys/stat.h>

#include "base/files.h"

namespace corvex {
namespace {

// Encoders call each other recursively.
constexpr size_t kMaxChain = 32;

Filter& ResolveFilter(AnyHandle handle) {
  // A reader or writer stands for the filter it holds; any other handle has to be a filter itself.
  const auto* user = dynamic_cast<FilterUser*>(&ResolveResource(handle));
  return user ? user->filter() : Resolve<Filter>(handle);
}

}  // namespace

FilterPtr Filter::FromBytes(Bytes bytes, std::string name) {
  return std::make_shared<Filter>(std::move(name), std::move(bytes), true);
}

Filter::Filter(std::string name, Bytes bytes, bool is_input)
    : m_isInput(is_input), m_name(std::move(name)), m_data(std::move(bytes)) {}

// One by one, since a chain that grew at its far end can be of any length.
Filter::~Filter() {
  while (m_attached && m_attached.use_count() == 1) m_attached = std::move(m_attached->m_attached);
}

Bytes& Filter::data() {
  Load();
  return m_data;
}

void Filter::Restart(Bytes bytes) {
  m_data = std::move(bytes);
  m_position = m_count = 0;
}

ByteView Filter::Available() {
  const ByteView all = data();
  return IsInput() ? all.substr(m_position) : all;
}

ByteView Filter::Read(size_t count) {
  Require(IsInput(), "An output filter cannot be read");
  // The count is cut to what is left, so the default reads the rest, and a read at the end gives
  // an empty view.
  const ByteView bytes = Available().substr(0, count);
  m_position += bytes.size();
  m_count += bytes.size();
  return bytes;
}

void Filter::Consume(size_t count) {
  const size_t left = Available().size();
  Require(count <= left, "Cannot consume ", count, " bytes where ", left, " are left");
  Read(count);
}

void Filter::Write(ByteView bytes) {
  Require(!IsInput(), "An input filter cannot be written");
  // Overwrites from the position and grows past the end: 4 bytes written at position 8 of 10
  // replace two and add two.
  data().replace(m_position, bytes.size(), bytes);
  m_position += bytes.size();
  m_count += bytes.size();
}

void Filter::FlushAll() {
  // This filter goes first, so that what it hands on is there when the next one flushes.
  for (Filter* link : Chain()) link->Flush();
}

void Filter::Seek(int64_t offset, Origin origin) {
  const int64_t size = data().size();
  const int64_t base = origin == Origin::kBegin ? 0 : origin == Origin::kEnd ? size : m_position;
  // Compared without adding, which a huge offset could overflow. At position 4 of 10, kCurrent
  // takes -4 to 6.
  Require(offset >= -base && offset <= size - base, "The position is outside the filter's ", size, " bytes");
  m_position = base + offset;
}

size_t Filter::Truncate(size_t size) {
  Require(size <= data().size(), "The filter holds fewer than ", size, " bytes");
  m_data.resize(size);
  // A position past the new end would make the substr in Available() throw.
  m_position = std::min(m_position, size);
  return size;
}

void Filter::SetStreamLength(size_t length) {
  const size_t size = data().size();
  // Limited first, since a huge length could wrap around in the sum. At position 4 of 10, a length
  // of 20 becomes 6 and cuts nothing.
  Truncate(m_position + std::min(length, size - m_position));
}

void Filter::Attach(FilterPtr filter) {
  if (filter) Require(std::ranges::count(filter->Chain(), this) == 0, "Filters cannot form a cycle");
  m_attached = std::move(filter);
}

FilterPtr Filter::Detach() {
  // Must come before the link is cut, while there is still a filter to hand the bytes to.
  Flush();
  FilterPtr filter = m_attached;
  Attach(nullptr);
  return filter;
}

std::vector<Filter*> Filter::Chain() {
  std::vector<Filter*> chain;
  for (Filter* link = this; link; link = link->attached()) {
    Require(chain.size() < kMaxChain, "The chain of filters is too long");
    chain.push_back(link);
  }
  return chain;
}

void MemoryFilter::SetAsInput() {
  Restart(std::move(data()));
  m_isInput = true;
}

void MemoryFilter::Reset() {
  Restart({});
  m_isInput = false;
}

FileFilter::FileFilter(const std::string& path)
    : Filter("MappedFile", ReadFile(path), true), m_path(path), m_fileSize(data().size()) {
  struct stat status;
  Require(stat(path.c_str(), &status) == 0, "Cannot open ", path);
  m_identity = {status.st_dev, status.st_ino};
}

Filter& FilterUser::filter() const {
  Require(m_filter, "No filter is attached");
  return *m_filter;
}

void FilterOutput::Write(ByteView bytes) const {
  filter.Write(bytes);
  filter.FlushAll();
}

FilterData Marshal<FilterData>::From(AnyHandle handle) {
  Filter& filter = ResolveFilter(handle);
  // The addresses differ when the handle is a reader's or writer's.
  const bool consumes = &filter != &ResolveResource(handle) && filter.IsInput();
  return {Bytes(consumes ? filter.Read() : filter.Available())};
}

TakenFilterData Marshal<TakenFilterData>::From(AnyHandle handle) {
  FilterData data = Marshal<FilterData>::From(handle);
  ResolveResource(handle).Disown();
  return {std::move(data.bytes)};
}

FilterOutput Marshal<FilterOutput>::From(AnyHandle handle) {
  Filter& filter = ResolveFilter(handle);
  Require(!filter.IsInput(), "An input filter cannot be written");
  return {filter};
}

}  // namespace corvex
