// The value of every message. Copies share the content of strings and containers, so a message is built on
// one thread and not changed once it has been handed on.
#pragma once

#include <cstdint>
#include <forward_list>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace velmora {

class WorkerVar;

// A value was not of the kind that its reader needs. The text is the condition that failed.
class CheckFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // Remembers where the value was, and what it shares with its copies, but not the value, which may not
  // outlive the check.
  CheckFailure(const std::string& condition, const WorkerVar& value);
  // Another text about the value of `where`.
  CheckFailure(const std::string& text, const CheckFailure& where);

 private:
  friend class ValueLocator;

  // The payload that copies of `value` share, if any.
  static const void* SharedPayload(const WorkerVar& value);

  const WorkerVar* m_value = nullptr;
  const void* m_shared = nullptr;
};

enum class WorkerVarType {
  kUndefined,
  kNull,
  kBool,
  kInteger,
  kNumber,
  kString,
  kArray,
  kDictionary,
  kArrayBuffer,
  kJson
};

struct ArrayPayload;
struct DictionaryPayload;
struct BufferPayload;
struct JsonPayload;

class WorkerVar {
 public:
  WorkerVar() = default;
  WorkerVar(std::nullptr_t) : m_value(nullptr) {}
  template <class Number>
  requires std::is_arithmetic_v<Number> WorkerVar(Number number) {
    if constexpr (std::is_same_v<Number, bool> || std::is_same_v<Number, int32_t>) {
      m_value = number;
    } else {
      m_value = static_cast<double>(number);
    }
  }
  WorkerVar(const char* text) : WorkerVar(std::string(text)) {}
  WorkerVar(std::string text);

  // Out of line, which keeps thousands of commands small.
  WorkerVar(const WorkerVar&);
  WorkerVar(WorkerVar&&) noexcept;
  WorkerVar& operator=(WorkerVar) noexcept;
  ~WorkerVar();

  WorkerVarType type() const { return static_cast<WorkerVarType>(m_value.index()); }
  bool is_undefined() const { return type() == WorkerVarType::kUndefined; }
  bool is_null() const { return type() == WorkerVarType::kNull; }
  bool is_bool() const { return type() == WorkerVarType::kBool; }
  bool is_number() const { return type() == WorkerVarType::kInteger || type() == WorkerVarType::kNumber; }
  bool is_string() const { return type() == WorkerVarType::kString; }
  bool is_array() const { return type() == WorkerVarType::kArray; }
  bool is_dictionary() const { return type() == WorkerVarType::kDictionary; }
  bool is_array_buffer() const { return type() == WorkerVarType::kArrayBuffer; }
  bool is_json() const { return type() == WorkerVarType::kJson; }

  // Null and undefined read as false and 0; any other kind is a CheckFailure.
  bool as_bool() const;
  double as_double() const;
  // Truncated; NaN and what does not fit give the lowest value.
  int32_t as_int() const;
  // Lives as long as any copy of this value.
  const std::string& as_string() const;

  // For people to read; it is not JSON.
  std::string Stringify() const;

 protected:
  friend class CheckFailure;
  friend class ValueLocator;

  template <class Payload>
  Payload& payload() const {
    return *std::get<std::shared_ptr<Payload>>(m_value);
  }

  // In the order of WorkerVarType.
  std::variant<std::monostate, std::nullptr_t, bool, int32_t, double, std::shared_ptr<const std::string>,
               std::shared_ptr<ArrayPayload>, std::shared_ptr<DictionaryPayload>,
               std::shared_ptr<BufferPayload>, std::shared_ptr<const JsonPayload>>
      m_value;
};

// The views check the kind of the value that they are made from, and share its content.

class WorkerArray : public WorkerVar {
 public:
  WorkerArray();
  explicit WorkerArray(const WorkerVar& value);

  uint32_t size() const;
  // Undefined beyond the end.
  const WorkerVar& get(uint32_t index) const;
  // Grows the array where needed.
  void set(uint32_t index, WorkerVar value);
  void push_back(WorkerVar value);
  void resize(uint32_t size);
  void reserve(size_t size);

  const WorkerVar* begin() const;
  const WorkerVar* end() const { return begin() + size(); }
};

// Keys keep the order in which they were first set.
class WorkerDictionary : public WorkerVar {
 public:
  using Entries = std::vector<std::pair<std::string, WorkerVar>>;

  WorkerDictionary();
  WorkerDictionary(std::initializer_list<Entries::value_type> entries);
  explicit WorkerDictionary(const WorkerVar& value);

  // Undefined for an absent key.
  const WorkerVar& get(std::string_view key) const;
  // A key that is there keeps its place.
  void set(std::string key, WorkerVar value);
  void reserve(size_t size);
  bool has(std::string_view key) const;
  WorkerArray keys() const;
  const Entries& entries() const;
};

// Once a buffer has been sent its bytes are JavaScript's, and the worker must leave them alone.
class WorkerArrayBuffer : public WorkerVar {
 public:
  // All zeros. A large one is memory that nobody has touched yet, whose pages the kernel clears where they
  // are first written.
  explicit WorkerArrayBuffer(size_t size);
  WorkerArrayBuffer(const void* bytes, size_t size);
  // Takes bytes over without a copy; `owner` keeps them alive.
  WorkerArrayBuffer(std::span<uint8_t> bytes, std::shared_ptr<void> owner);
  explicit WorkerArrayBuffer(const WorkerVar& value);

  // For a caller that writes every byte itself.
  static WorkerArrayBuffer Uninitialized(size_t size);

  uint8_t* data() const;
  size_t size() const;

 private:
  static WorkerArrayBuffer Zeros(size_t size);
};

// A value that the worker has written as JSON text itself, for a large reply that JavaScript reads several
// times faster with JSON.parse than it is made a value at a time. It reaches JavaScript as what the text
// says, and the worker does not read it again.
class WorkerJson : public WorkerVar {
 public:
  // `text` must be JSON.
  explicit WorkerJson(std::string text);
  explicit WorkerJson(const WorkerVar& value);

  const std::string& text() const;
};

// Says where a value that a check refused lies within a message, so that the refusal can name it as the
// caller wrote it: "renderOptions.renderAnnots", "bbox[2]". While one lives on a thread, a key that a
// dictionary lacks, or an index beyond an array's end, reads as an undefined value of its own, so that its
// place can be named too.
class ValueLocator {
 public:
  struct Place {
    std::string path;
    // The value there, which lives as long as the locator.
    const WorkerVar& value;
  };

  explicit ValueLocator(WorkerVar whole);
  ~ValueLocator();
  ValueLocator(const ValueLocator&) = delete;
  ValueLocator& operator=(const ValueLocator&) = delete;

  // Nothing for a value that lies elsewhere. A copy of a string, container or buffer is found as well.
  std::optional<Place> Find(const CheckFailure& failure) const;

  // For the views: whether absent parts are told apart on this thread, and the undefined value of one.
  static bool IsActive();
  static const WorkerVar& Absent(const void* container, std::string part);

 private:
  struct Lookup {
    const void* container;
    std::string part;  // ".key" or "[index]"
    WorkerVar undefined;
  };

  WorkerVar m_whole;
  // Keeps its values in place as it grows, and costs nothing until then.
  std::forward_list<Lookup> m_absent;
  size_t m_absentCount = 0;
  ValueLocator* m_outer;
};

}  // namespace velmora
