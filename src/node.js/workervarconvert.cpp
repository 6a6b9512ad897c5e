#include "node.js/workervarconvert.h"

#include "workervar/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace velmora {
namespace {

constexpr int kMaxDepth = 256;
// Sparse arrays and shared branches can describe far more values than they take memory.
constexpr size_t kMaxValues = 1 << 24;
constexpr size_t kValuesPerScope = 256;
// Below this a copy is cheaper than having the collector track memory of ours.
constexpr size_t kSmallBuffer = 16 << 10;
// From here on it pays to hand a list of numbers over in one piece.
constexpr size_t kManyNumbers = 128;
// Up to this a key is made as Node-API makes a property's name, internalized at once.
constexpr size_t kShortKey = 1 << 10;
// From here on an array or dictionary reaches JavaScript as JSON text: V8 parses that several times faster
// than Node-API makes the same values a call at a time (the pages of a long document).
constexpr size_t kManyEntries = 256;
// Well below the longest text that V8 holds.
constexpr size_t kMaxJson = size_t{256} << 20;

napi_valuetype TypeOf(napi_env env, napi_value value) {
  napi_valuetype type = napi_undefined;
  Check(env, napi_typeof(env, value, &type));
  return type;
}

bool Is(napi_env env, napi_value value, napi_status (*test)(napi_env, napi_value, bool*)) {
  bool result = false;
  Check(env, test(env, value, &result));
  return result;
}

uint32_t LengthOf(napi_env env, napi_value array) {
  uint32_t length = 0;
  Check(env, napi_get_array_length(env, array, &length));
  return length;
}

class Reader {
 public:
  explicit Reader(napi_env env) : m_env(env) {}

  WorkerVar Read(napi_value value, int depth) { return Read(value, TypeOf(m_env, value), depth); }

 private:
  WorkerVar Read(napi_value value, napi_valuetype type, int depth) {
    switch (type) {
      case napi_string: return ToUtf8(m_env, value);
      case napi_number: {
        double number = 0;
        Check(m_env, napi_get_value_double(m_env, value, &number));
        return number;
      }
      case napi_boolean: {
        bool truth = false;
        Check(m_env, napi_get_value_bool(m_env, value, &truth));
        return truth;
      }
      case napi_null: return nullptr;
      // A function is read as the object that it also is.
      case napi_object:
      case napi_function: break;
      default: return {};
    }
    if (Is(m_env, value, napi_is_arraybuffer)) {
      void* data = nullptr;
      size_t size = 0;
      Check(m_env, napi_get_arraybuffer_info(m_env, value, &data, &size));
      return WorkerArrayBuffer(data, size);
    }
    if (depth > kMaxDepth) throw std::length_error("The message is cyclic or nested too deeply");
    // Node-API allocates each handle scope, so a branch has one of its own only once its scope holds many
    // values.
    if (m_count - m_scoped < kValuesPerScope) return ReadBranch(value, depth + 1);
    const size_t outer = std::exchange(m_scoped, m_count);
    const HandleScope scope(m_env);
    WorkerVar branch = ReadBranch(value, depth + 1);
    m_scoped = outer;
    return branch;
  }

  WorkerVar ReadBranch(napi_value value, int depth) {
    return Is(m_env, value, napi_is_array) ? ReadArray(value, depth) : ReadObject(value, depth);
  }

  void RequireRoom(size_t count) const {
    if (m_count + count > kMaxValues) throw std::length_error("The message holds too many values");
  }

  // The length is read again at each step, since a getter of an element may change it.
  WorkerVar ReadArray(napi_value array, int depth) {
    WorkerArray elements;
    for (uint32_t i = 0, length; i < (length = LengthOf(m_env, array)); ++i, ++m_count) {
      RequireRoom(length - i);
      napi_value element = nullptr;
      Check(m_env, napi_get_element(m_env, array, i, &element));
      elements.push_back(Read(element, depth));
    }
    return elements;
  }

  // The enumerable keys, inherited ones too, as for-in visits them.
  WorkerVar ReadObject(napi_value object, int depth) {
    if (Is(m_env, object, napi_is_typedarray)) {
      size_t length = 0;
      Check(m_env, napi_get_typedarray_info(m_env, object, nullptr, &length, nullptr, nullptr, nullptr));
      RequireRoom(length);
    }
    napi_value names = nullptr;
    Check(m_env, napi_get_property_names(m_env, object, &names));
    const uint32_t count = LengthOf(m_env, names);
    RequireRoom(count);
    m_count += count;
    WorkerDictionary entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      napi_value name = nullptr;
      napi_value value = nullptr;
      Check(m_env, napi_get_element(m_env, names, i, &name));
      Check(m_env, napi_get_property(m_env, object, name, &value));
      const napi_valuetype type = TypeOf(m_env, value);
      if (type != napi_function) entries.set(ToUtf8(m_env, name), Read(value, type, depth));
    }
    return entries;
  }

  napi_env m_env;
  size_t m_count = 0;
  // The count when the innermost handle scope was opened.
  size_t m_scoped = 0;
};

// On the way out a failure is no exception of JavaScript's: the caller answers it as an error of its own.
void Out(napi_env env, napi_status status) {
  try {
    Check(env, status);
  } catch (const PendingJsException&) {
    napi_value ignored = nullptr;
    napi_get_and_clear_last_exception(env, &ignored);
    throw std::runtime_error("JavaScript threw while an answer was made");
  }
}

napi_value NewString(napi_env env, const std::string& text) {
  napi_value string = nullptr;
  if (napi_create_string_utf8(env, text.data(), text.size(), &string) != napi_ok)
    throw std::length_error("The answer holds a text that is too long for JavaScript");
  return string;
}

// A large buffer is handed over as it is, which saves the event loop from copying every canvas.
napi_value NewArrayBuffer(napi_env env, const WorkerArrayBuffer& buffer) {
  napi_value result = nullptr;
  if (buffer.size() >= kSmallBuffer) {
    auto* kept = new WorkerVar(buffer);
    const auto release = [](napi_env, void*, void* kept) { delete static_cast<WorkerVar*>(kept); };
    if (napi_create_external_arraybuffer(env, buffer.data(), buffer.size(), release, kept, &result) ==
        napi_ok)
      return result;
    // A Node whose buffers must all lie in its own memory cage refuses ours.
    delete kept;
  }
  void* copy = nullptr;
  Out(env, napi_create_arraybuffer(env, buffer.size(), &copy, &result));
  std::copy_n(buffer.data(), buffer.size(), static_cast<uint8_t*>(copy));
  return result;
}

// Functions of our own, compiled once for an environment.
struct Compiled {
  napi_ref copier = nullptr;
  napi_ref parser = nullptr;
};

napi_value CompiledFunction(napi_env env, napi_ref Compiled::*slot, const char* text) {
  Compiled* kept = nullptr;
  if (napi_get_instance_data(env, reinterpret_cast<void**>(&kept)) != napi_ok || !kept) {
    kept = new Compiled;
    const auto release = [](napi_env env, void* data, void*) {
      auto* compiled = static_cast<Compiled*>(data);
      for (napi_ref ref : {compiled->copier, compiled->parser}) {
        if (ref) napi_delete_reference(env, ref);
      }
      delete compiled;
    };
    if (napi_set_instance_data(env, kept, release, nullptr) != napi_ok) {
      delete kept;
      throw std::runtime_error("The environment keeps no data of ours");
    }
  }
  napi_value function = nullptr;
  if (kept->*slot) {
    Out(env, napi_get_reference_value(env, kept->*slot, &function));
    return function;
  }
  Out(env, napi_run_script(env, NewString(env, text), &function));
  Out(env, napi_create_reference(env, function, 1, &(kept->*slot)));
  return function;
}

// Copies a typed array into a plain one.
napi_value NumberCopier(napi_env env) {
  return CompiledFunction(env, &Compiled::copier, R"((from, count) => {
    const to = [0.5];
    to.length = count;
    for (let index = 0; index < count; index++) to[index] = from[index];
    return to;
  })");
}

// False for what JSON cannot hold as it is: undefined, buffers, and numbers that are not finite.
bool AppendJson(const WorkerVar& value, std::string& json, int depth) {
  if (json.size() > kMaxJson || depth > kMaxDepth) return false;
  switch (value.type()) {
    case WorkerVarType::kUndefined:
    case WorkerVarType::kArrayBuffer: return false;
    case WorkerVarType::kNull: json += "null"; return true;
    case WorkerVarType::kBool: json += value.as_bool() ? "true" : "false"; return true;
    case WorkerVarType::kInteger:
    case WorkerVarType::kNumber: return AppendJsonNumber(value.as_double(), json);
    case WorkerVarType::kString: AppendJsonString(value.as_string(), json); return true;
    case WorkerVarType::kArray: {
      json += '[';
      for (bool first = true; const WorkerVar& element : WorkerArray(value)) {
        if (!std::exchange(first, false)) json += ',';
        if (!AppendJson(element, json, depth + 1)) return false;
      }
      json += ']';
      return true;
    }
    case WorkerVarType::kDictionary: {
      json += '{';
      const WorkerDictionary dictionary(value);
      for (bool first = true; const auto& [key, entry] : dictionary.entries()) {
        if (!std::exchange(first, false)) json += ',';
        AppendJsonString(key, json);
        json += ':';
        if (!AppendJson(entry, json, depth + 1)) return false;
      }
      json += '}';
      return true;
    }
    case WorkerVarType::kJson: json += WorkerJson(value).text(); return true;
  }
  return false;
}

// JSON.parse defines what it reads, so that "__proto__" is a key like any other, as with
// napi_define_properties.
napi_value Parse(napi_env env, const std::string& json) {
  napi_value receiver = nullptr;
  napi_value text = NewString(env, json);
  napi_value result = nullptr;
  Out(env, napi_get_undefined(env, &receiver));
  Out(env, napi_call_function(env, receiver, CompiledFunction(env, &Compiled::parser, "JSON.parse"), 1, &text,
                              &result));
  return result;
}

// Null for a branch that JSON cannot hold.
napi_value FromJson(napi_env env, const WorkerVar& value) {
  std::string json;
  return AppendJson(value, json, 0) ? Parse(env, json) : nullptr;
}

// Node-API would make an object of each number, which took most of the event loop's time for a page of text.
napi_value NewNumberArray(napi_env env, const WorkerArray& numbers) {
  void* data = nullptr;
  napi_value bytes = nullptr;
  napi_value arguments[2] = {};
  napi_value receiver = nullptr;
  napi_value result = nullptr;
  Out(env, napi_create_arraybuffer(env, numbers.size() * sizeof(double), &data, &bytes));
  std::ranges::transform(numbers, static_cast<double*>(data), &WorkerVar::as_double);
  Out(env, napi_create_typedarray(env, napi_float64_array, numbers.size(), bytes, 0, &arguments[0]));
  Out(env, napi_create_double(env, static_cast<double>(numbers.size()), &arguments[1]));
  Out(env, napi_get_undefined(env, &receiver));
  Out(env, napi_call_function(env, receiver, NumberCopier(env), 2, arguments, &result));
  return result;
}

napi_value Convert(napi_env env, const WorkerVar& value, bool may_parse);

// A large branch is parsed, unless JSON cannot hold it, and then neither is what lies below.
napi_value Parsed(napi_env env, const WorkerVar& branch, size_t size, bool& may_parse) {
  if (!may_parse || size < kManyEntries) return nullptr;
  napi_value parsed = FromJson(env, branch);
  may_parse = parsed != nullptr;
  return parsed;
}

napi_value NewArray(napi_env env, const WorkerArray& array, bool may_parse) {
  if (array.size() >= kManyNumbers && std::ranges::all_of(array, &WorkerVar::is_number)) {
    try {
      return NewNumberArray(env, array);
    } catch (const std::runtime_error&) {
      // Element by element, as any other array.
    }
  }
  if (napi_value parsed = Parsed(env, array, array.size(), may_parse)) return parsed;
  napi_value result = nullptr;
  Out(env, napi_create_array_with_length(env, array.size(), &result));
  for (uint32_t i = 0; i < array.size(); ++i)
    Out(env, napi_set_element(env, result, i, Convert(env, array.begin()[i], may_parse)));
  return result;
}

// Properties are defined, not assigned, so that a key like "__proto__" out of a document is only data.
napi_value NewObject(napi_env env, const WorkerDictionary& dictionary, bool may_parse) {
  const size_t count = dictionary.entries().size();
  if (napi_value parsed = Parsed(env, dictionary, count, may_parse)) return parsed;
  napi_value object = nullptr;
  Out(env, napi_create_object(env, &object));
  // Most records are small, and then their descriptions cost no allocation.
  napi_property_descriptor few[16];
  std::vector<napi_property_descriptor> many(count > std::size(few) ? count : 0);
  napi_property_descriptor* properties = many.empty() ? few : many.data();
  for (napi_property_descriptor* property = properties; const auto& [key, value] : dictionary.entries()) {
    *property = {.attributes = napi_default_jsproperty};
    // Node-API reads a name given as C text only up to its first U+0000.
    if (key.size() < kShortKey && std::memchr(key.data(), 0, key.size()) == nullptr)
      property->utf8name = key.c_str();
    else
      property->name = NewString(env, key);
    property++->value = Convert(env, value, may_parse);
  }
  if (count > 0) Out(env, napi_define_properties(env, object, count, properties));
  return object;
}

napi_value Convert(napi_env env, const WorkerVar& value, bool may_parse) {
  napi_value result = nullptr;
  switch (value.type()) {
    case WorkerVarType::kUndefined: break;
    case WorkerVarType::kNull: Out(env, napi_get_null(env, &result)); return result;
    case WorkerVarType::kBool: Out(env, napi_get_boolean(env, value.as_bool(), &result)); return result;
    case WorkerVarType::kInteger:
    case WorkerVarType::kNumber: Out(env, napi_create_double(env, value.as_double(), &result)); return result;
    case WorkerVarType::kString: return NewString(env, value.as_string());
    case WorkerVarType::kArray: return NewArray(env, WorkerArray(value), may_parse);
    case WorkerVarType::kDictionary: return NewObject(env, WorkerDictionary(value), may_parse);
    case WorkerVarType::kArrayBuffer: return NewArrayBuffer(env, WorkerArrayBuffer(value));
    case WorkerVarType::kJson: return Parse(env, WorkerJson(value).text());
  }
  Out(env, napi_get_undefined(env, &result));
  return result;
}

}  // namespace

// Whole, U+0000 included: the readers of texts that cannot hold one refuse it.
std::string ToUtf8(napi_env env, napi_value value) {
  // Most texts are short, and are then read in one call. Node-API always ends what it writes with a NUL, and
  // cuts only between characters, so a text that leaves more than one character's room was read whole.
  char start[256];
  size_t size = 0;
  Check(env, napi_get_value_string_utf8(env, value, start, sizeof start, &size));
  if (size + 4 < sizeof start) return std::string(start, size);
  Check(env, napi_get_value_string_utf8(env, value, nullptr, 0, &size));
  std::string text(size, '\0');
  Check(env, napi_get_value_string_utf8(env, value, text.data(), size + 1, &size));
  text.resize(size);
  return text;
}

WorkerVar ToWorkerVar(napi_env env, napi_value value) {
  return Reader(env).Read(value, 0);
}

napi_value ToJsValue(napi_env env, const WorkerVar& value) {
  return Convert(env, value, true);
}

}  // namespace velmora
