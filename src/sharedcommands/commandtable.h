// The template of every library command. A command is one row:
//
//   table.Add<VLM_ObjPutRect>("Obj.putRect", "o", "key", "x1", "y1", "x2", "y2");
//
// The keys name the function's parameters in order, and each is decoded by its type (common/codec.h).
// One parameter more may follow them: the result. A record passed by non-const pointer is answered back
// under its key. The reply is the result or that record where there is only one of them, and otherwise a
// dictionary with the result under "result".
//
// A hand-written command is a row too. Its function throws instead of returning an error handle, returns
// its result, and may take and give WorkerVars.
#pragma once

#include <optional>

#include "common/codec.h"
#include "sharedcommands/scopedtempfile.h"

namespace velmora {

// A key, or one of the odd cases below.
struct Key {
  enum class Role { kArgument, kOrNull, kOut, kInputFile, kOutputFile };

  constexpr Key(const char* key, Role key_role = Role::kArgument) : name(key), role(key_role) {}

  const char* name;
  Role role;
};

template <Key::Role kRole>
struct MarkedKey : Key {
  constexpr explicit MarkedKey(const char* key) : Key(key, kRole) {}
};

// A text that may be null.
using OrNull = MarkedKey<Key::Role::kOrNull>;
// One of several results, answered under this name.
using Out = MarkedKey<Key::Role::kOut>;
// A path parameter that the client fills with bytes, and with an optional "<key>_extension".
using InputFile = MarkedKey<Key::Role::kInputFile>;
// A path parameter whose file is the reply.
using OutputFile = MarkedKey<Key::Role::kOutputFile>;

// What a command takes and gives, for the reference and for tests.
struct Signature {
  std::vector<std::pair<std::string, std::string>> arguments, results;
  std::string result;
};

// Gathers the parts of a reply.
class ReplyBuilder {
 public:
  void SetResult(WorkerVar result) { m_result = std::move(result); }
  void Add(const Key& key, WorkerVar value);
  WorkerVar Finish();

 private:
  std::optional<WorkerVar> m_result;
  std::vector<std::pair<Key, WorkerVar>> m_parts;
};

namespace detail {

// One parameter of a command, by the type of its key.
struct Parameter {
  const WorkerDictionary& data;
  const Key& key;

  const WorkerVar& value() const;
  // The same, but a missing key fails the check.
  const WorkerVar& required(const char* check) const;
  // Names the key in the error of a value that it cannot take.
  [[noreturn]] void Refuse(std::string_view kind, const CheckFailure& failure) const;
};

struct MainResult;

template <class T, class KeyType>
struct Slot : Decoded<T> {
  static constexpr bool kInOut = Record<std::remove_pointer_t<T>> && std::is_pointer_v<T>;

  Slot(Parameter parameter) try : Decoded
    <T>(Find(parameter)) {}
  catch (const CheckFailure& failure) {
    parameter.Refuse(KindOf<T>(), failure);
  }

  static const WorkerVar& Find(Parameter parameter) {
    if constexpr (std::same_as<T, VLM_Bytes>) return parameter.required("is_array_buffer()");
    if constexpr (Record<std::remove_const_t<std::remove_pointer_t<T>>>)
      return parameter.required("is_dictionary()");
    return parameter.value();
  }
  void Answer([[maybe_unused]] const Key& key, [[maybe_unused]] ReplyBuilder& reply) {
    if constexpr (kInOut) reply.Add(key, this->given ? Encode(this->record) : nullptr);
  }
  static void Describe(const Key& key, Signature& signature) {
    signature.arguments.emplace_back(key.name, KindOf<T>());
    if (kInOut) signature.results.push_back(signature.arguments.back());
  }
};

template <>
struct Slot<const char*, OrNull> {
  Slot(Parameter parameter) try
      : text(parameter.value().is_null() ? nullptr : Decode<const char*>(parameter.value())) {
  } catch (const CheckFailure& failure) {
    parameter.Refuse("string", failure);
  }
  const char* get() const { return text; }
  void Answer(const Key&, ReplyBuilder&) {}
  static void Describe(const Key& key, Signature& signature);

  const char* text;
};

template <class T, class KeyType>
requires std::same_as<KeyType, Out> || std::same_as<KeyType, MainResult>
struct Slot<T, KeyType> {
  using Result = std::remove_pointer_t<T>;
  static_assert(std::is_pointer_v<T> && !std::is_const_v<Result> && !Handle<T> &&
                    !std::same_as<T, VLM_UString>,
                "This parameter is no result; is a key missing?");

  Slot(Parameter) {}
  T get() { return &result; }
  void Answer(const Key& key, ReplyBuilder& reply) {
    key.name ? reply.Add(key, Encode(result)) : reply.SetResult(Encode(result));
  }
  static void Describe(const Key& key, Signature& signature) {
    (key.name ? signature.results.emplace_back(key.name, "").second : signature.result) = KindOf<Result>();
  }

  Result result{};
};

template <>
struct Slot<VLM_UString, InputFile> {
  Slot(Parameter parameter);
  VLM_UString get() const { return path; }
  void Answer(const Key&, ReplyBuilder&) {}
  static void Describe(const Key& key, Signature& signature);

  std::optional<ScopedTempFile> file;
  Common::UStringHolder path;
};

template <>
struct Slot<VLM_UString, OutputFile> {
  Slot(Parameter parameter) : file(parameter.key.name), path(Common::MakeUString(file.path())) {}
  VLM_UString get() const { return path; }
  void Answer(const Key&, ReplyBuilder& reply) { reply.SetResult(file.Read()); }
  static void Describe(const Key&, Signature& signature) { signature.result = KindOf<VLM_Bytes>(); }

  ScopedTempFile file;
  Common::UStringHolder path;
};

template <size_t I, class SlotType>
struct Indexed {
  Indexed(Parameter parameter) : slot(parameter) {}
  SlotType slot;
};

// Commands of one shape share this code. As bases, the slots are made in order and released in reverse.
template <class Function, class Indices, class... Slots>
struct Shape;

template <class R, class... Params, size_t... I, class... Slots>
struct Shape<R (*)(Params...), std::index_sequence<I...>, Slots...> : Indexed<I, Slots>... {
  Shape([[maybe_unused]] const Key* keys, [[maybe_unused]] const WorkerDictionary& data)
      : Indexed<I, Slots>(Parameter{data, keys[I]})... {}

  static WorkerVar Run(void (*erased)(), const Key* keys, const WorkerDictionary& data) {
    const auto function = reinterpret_cast<R (*)(Params...)>(erased);
    [[maybe_unused]] Shape call(keys, data);
    ReplyBuilder reply;
    if constexpr (std::same_as<R, VLM_Exception>) {
      Common::Check(function(call.Indexed<I, Slots>::slot.get()...));
    } else if constexpr (std::is_void_v<R>) {
      function(call.Indexed<I, Slots>::slot.get()...);
    } else {
      reply.SetResult(Encode(function(call.Indexed<I, Slots>::slot.get()...)));
    }
    (call.Indexed<I, Slots>::slot.Answer(keys[I], reply), ...);
    return reply.Finish();
  }

  static void Describe([[maybe_unused]] const Key* keys, Signature& signature) {
    (Slots::Describe(keys[I], signature), ...);
    if constexpr (!std::same_as<R, VLM_Exception> && !std::is_void_v<R>) signature.result = KindOf<R>();
  }
};

}  // namespace detail

class CommandTable {
 public:
  struct Row {
    WorkerVar Run(const WorkerDictionary& data) const { return run(function, keys.data(), data); }
    Signature Describe() const;
    // For a hand-written command that answers a WorkerVar: its reply as the reference spells kinds.
    void Replies(const char* kind) { reply = kind; }

    const char* name;
    std::vector<Key> keys;
    void (*function)();
    WorkerVar (*run)(void (*)(), const Key*, const WorkerDictionary&);
    void (*describe)(const Key*, Signature&);
    const char* reply = nullptr;
  };

  template <auto Function, class... Keys>
  [[gnu::always_inline]] Row& Add(const char* name, Keys... keys) {
    AddShaped<Keys...>(name, +Function, {Key(keys)...});
    return m_rows.back();
  }

  const std::vector<Row>& rows() const { return m_rows; }

 private:
  template <class... Keys, class R, class... Params>
  void AddShaped(const char* name, R (*function)(Params...), std::initializer_list<Key> keys) {
    static_assert(sizeof...(Params) - sizeof...(Keys) <= 1,
                  "The keys do not match the function's parameters");
    using KeyTypes = std::tuple<Keys..., detail::MainResult>;
    [&]<size_t... I>(std::index_sequence<I...>) {
      using Shape =
          detail::Shape<R (*)(Params...), std::index_sequence<I...>,
                        detail::Slot<std::remove_cvref_t<Params>, std::tuple_element_t<I, KeyTypes>>...>;
      AddRow(name, keys, reinterpret_cast<void (*)()>(function), Shape::Run, Shape::Describe);
    }
    (std::index_sequence_for<Params...>{});
  }

  void AddRow(const char* name, std::initializer_list<Key> keys, void (*function)(), decltype(Row::run) run,
              decltype(Row::describe) describe);

  std::vector<Row> m_rows;
};

}  // namespace velmora
