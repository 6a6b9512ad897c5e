// Filters are the byte streams of the interface. An input filter is read, an output filter is written.
#pragma once

#include "base/marshal.h"

namespace corvex {

class Filter;
using FilterPtr = std::shared_ptr<Filter>;

// Bytes in memory and a position in them. The other kinds differ in where the bytes come from or go.
class Filter : public Resource {
 public:
  enum class Origin { kBegin, kCurrent, kEnd, kLast = kEnd };

  // An input filter over these bytes. Returned from a served function, it becomes the client's.
  static FilterPtr FromBytes(Bytes bytes, std::string name = "MemoryFilter");

  Filter(std::string name, Bytes bytes, bool is_input);
  ~Filter() override;

  const std::string& name() const { return m_name; }
  // The standard filter (7.4) that undoes this one; empty for a filter that encodes nothing.
  virtual std::string DecodeName() const { return {}; }
  virtual std::string FilePath() const { return {}; }
  bool IsInput() const { return m_isInput; }

  // What an input filter has not given yet, or all that an output filter holds.
  ByteView Available();
  // Up to `count` bytes; the view lasts until the filter changes.
  ByteView Read(size_t count = SIZE_MAX);
  // Exactly `count` bytes.
  void Consume(size_t count);
  // An error for an input filter.
  void Write(ByteView bytes);
  // Hands what was written on to the attached filter.
  virtual void Flush() {}
  void FlushAll();

  void Seek(int64_t offset, Origin origin);
  size_t Tell() const { return m_position; }
  // How many bytes have been read or written.
  size_t count() const { return m_count; }
  // Returns the count before.
  size_t SetCount(size_t count) { return std::exchange(m_count, count); }
  // Ends the data after `size` bytes from its start.
  size_t Truncate(size_t size);
  // Ends the data at most `length` bytes from here.
  void SetStreamLength(size_t length);

  // The filter that this one reads from or writes to. Null detaches it.
  virtual void Attach(FilterPtr filter);
  FilterPtr Detach();
  Filter* attached() const { return m_attached.get(); }
  // This filter, the one attached to it, and so on.
  std::vector<Filter*> Chain();

 protected:
  // Runs before every use of the bytes.
  virtual void Load() {}
  void Restart(Bytes bytes);
  Bytes& data();

  bool m_isInput;

 private:
  std::string m_name;
  Bytes m_data;
  size_t m_position = 0, m_count = 0;
  FilterPtr m_attached;
};

inline FilterPtr Share(Filter* filter) {
  return filter ? filter->SharedAs<Filter>() : nullptr;
}

class MemoryFilter final : public Filter {
 public:
  MemoryFilter(Bytes bytes, bool is_input) : Filter("MemoryFilter", std::move(bytes), is_input) {}

  // What it holds is read from the start.
  void SetAsInput();
  // An empty output filter again.
  void Reset();
};

// Reads the file whole when it is made, so that a later change to the file cannot harm it.
class FileFilter final : public Filter {
 public:
  explicit FileFilter(const std::string& path);

  std::string FilePath() const override { return m_path; }
  size_t FileSize() const { return m_fileSize; }
  bool IsSameFile(const FileFilter& other) const { return m_identity == other.m_identity; }

 private:
  std::string m_path;
  size_t m_fileSize;
  std::pair<uint64_t, uint64_t> m_identity;  // Device and inode.
};

// A reader or a writer. The position is the filter's, which it owns jointly.
class FilterUser : public Resource {
 public:
  explicit FilterUser(FilterPtr filter) : m_filter(std::move(filter)) {}

  void Attach(FilterPtr filter) { m_filter = std::move(filter); }
  Filter* attached() const { return m_filter.get(); }
  Filter& filter() const;

 private:
  FilterPtr m_filter;
};
struct FilterReader final : FilterUser {
  using FilterUser::FilterUser;
};
struct FilterWriter final : FilterUser {
  using FilterUser::FilterUser;
};

// Parameters of served functions. Each takes the handle of a filter, or of its reader or writer.

// All the bytes that are left. A reader is at its end afterwards; a filter stays where it was.
struct FilterData {
  Bytes bytes;
};

// The same for a "no_own_" key: the client no longer owns the handle.
struct TakenFilterData {
  Bytes bytes;
};

// Somewhere to write to; an input filter is refused before the function runs.
struct FilterOutput {
  // Writes and flushes.
  void Write(ByteView bytes) const;

  Filter& filter;
};

template <>
struct Marshal<FilterData> {
  static FilterData From(AnyHandle handle);
};

template <>
struct Marshal<TakenFilterData> {
  static TakenFilterData From(AnyHandle handle);
};

template <>
struct Marshal<FilterOutput> {
  static FilterOutput From(AnyHandle handle);
};

}  // namespace corvex
