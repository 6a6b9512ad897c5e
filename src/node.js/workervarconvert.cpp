#include "node.js/workervarconvert.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int kMaxDepth = 256;
// Sparse arrays and shared branches can describe far more values than they take memory.
constexpr size_t kMaxValues = 1 << 24;
// Below this a copy is cheaper than having the collector track memory of ours.
constexpr size_t kSmallBuffer = 16 << 10;
// From here on it pays to hand a list of numbers over in one piece.
constexpr size_t kManyNumbers = 128;

template <class T>
v8::Local<T> Checked(v8::MaybeLocal<T> maybe) {
  v8::Local<T> value;
  if (!maybe.ToLocal(&value)) throw PendingJsException{};
  return value;
}

class Reader {
 public:
  explicit Reader(v8::Isolate* isolate) : m_isolate(isolate), m_context(isolate->GetCurrentContext()) {}

  WorkerVar Read(v8::Local<v8::Value> value, int depth) {
    if (value->IsString()) return ToUtf8(m_isolate, value);
    if (value->IsNumber()) return value.As<v8::Number>()->Value();
    if (value->IsBoolean()) return value->IsTrue();
    if (value->IsNull()) return nullptr;
    if (!value->IsObject()) return {};
    if (value->IsArrayBuffer()) {
      const auto store = value.As<v8::ArrayBuffer>()->GetBackingStore();
      return WorkerArrayBuffer(store->Data(), value.As<v8::ArrayBuffer>()->ByteLength());
    }
    if (depth > kMaxDepth) throw std::length_error("The message is cyclic or nested too deeply");
    const v8::HandleScope scope(m_isolate);
    return value->IsArray() ? ReadArray(value.As<v8::Array>(), depth + 1)
                            : ReadObject(value.As<v8::Object>(), depth + 1);
  }

 private:
  void RequireRoom(size_t count) const {
    if (m_count + count > kMaxValues) throw std::length_error("The message holds too many values");
  }

  WorkerVar ReadArray(v8::Local<v8::Array> array, int depth) {
    WorkerArray elements;
    for (uint32_t i = 0; i < array->Length(); ++i, ++m_count) {
      RequireRoom(array->Length() - i);
      elements.push_back(Read(Checked(array->Get(m_context, i)), depth));
    }
    return elements;
  }

  WorkerVar ReadObject(v8::Local<v8::Object> object, int depth) {
    if (object->IsTypedArray()) RequireRoom(object.As<v8::TypedArray>()->Length());
    const v8::Local<v8::Array> names = Checked(object->GetPropertyNames(m_context));
    RequireRoom(names->Length());
    m_count += names->Length();
    WorkerDictionary entries;
    entries.reserve(names->Length());
    for (uint32_t i = 0; i < names->Length(); ++i) {
      const v8::Local<v8::Value> name = Checked(names->Get(m_context, i));
      const v8::Local<v8::Value> value = Checked(object->Get(m_context, name));
      if (!value->IsFunction()) entries.set(ToUtf8(m_isolate, name), Read(value, depth));
    }
    return entries;
  }

  v8::Isolate* m_isolate;
  v8::Local<v8::Context> m_context;
  size_t m_count = 0;
};

v8::Local<v8::String> NewString(v8::Isolate* isolate, const std::string& text, v8::NewStringType type) {
  v8::Local<v8::String> string;
  if (text.size() > v8::String::kMaxLength ||
      !v8::String::NewFromUtf8(isolate, text.data(), type, static_cast<int>(text.size())).ToLocal(&string)) {
    throw std::length_error("The answer holds a text that is too long for JavaScript");
  }
  return string;
}

// A large buffer is handed over as it is, which saves the event loop from copying every canvas.
v8::Local<v8::Value> NewArrayBuffer(v8::Isolate* isolate, const WorkerArrayBuffer& buffer) {
  if (buffer.size() < kSmallBuffer) {
    const auto copy = v8::ArrayBuffer::New(isolate, buffer.size());
    std::copy_n(buffer.data(), buffer.size(), static_cast<uint8_t*>(copy->Data()));
    return copy;
  }
  const auto release = [](void*, size_t, void* kept) { delete static_cast<WorkerVar*>(kept); };
  return v8::ArrayBuffer::New(isolate, v8::ArrayBuffer::NewBackingStore(buffer.data(), buffer.size(), release,
                                                                        new WorkerVar(buffer)));
}

// A function that copies a typed array into a plain one. It is compiled once for a context.
v8::MaybeLocal<v8::Value> NumberCopier(v8::Local<v8::Context> context) {
  v8::Isolate* isolate = context->GetIsolate();
  const auto key =
      v8::Private::ForApi(isolate, v8::String::NewFromUtf8Literal(isolate, "pagewright#copyNumbers"));
  v8::Local<v8::Value> copier;
  if (context->Global()->GetPrivate(context, key).ToLocal(&copier) && copier->IsFunction()) return copier;
  const auto source = v8::String::NewFromUtf8Literal(isolate, R"((from, count) => {
    const to = [0.5];
    to.length = count;
    for (let index = 0; index < count; index++) to[index] = from[index];
    return to;
  })");
  v8::Local<v8::Script> script;
  if (!v8::Script::Compile(context, source).ToLocal(&script) || !script->Run(context).ToLocal(&copier))
    return {};
  context->Global()->SetPrivate(context, key, copier);
  return copier;
}

// V8's interface would make an object of each number, which took most of the event loop's time for a page of
// text.
v8::MaybeLocal<v8::Value> NewNumberArray(v8::Isolate* isolate, const WorkerArray& numbers) {
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  const auto bytes = v8::ArrayBuffer::New(isolate, numbers.size() * sizeof(double));
  std::ranges::transform(numbers, static_cast<double*>(bytes->Data()), &WorkerVar::as_double);
  v8::Local<v8::Value> copier;
  v8::Local<v8::Value> arguments[] = {v8::Float64Array::New(bytes, 0, numbers.size()),
                                      v8::Integer::NewFromUnsigned(isolate, numbers.size())};
  if (!NumberCopier(context).ToLocal(&copier)) return {};
  return copier.As<v8::Function>()->Call(context, v8::Undefined(isolate), 2, arguments);
}

v8::Local<v8::Value> NewArray(v8::Isolate* isolate, const WorkerArray& array) {
  if (array.size() >= kManyNumbers && std::ranges::all_of(array, &WorkerVar::is_number)) {
    if (v8::Local<v8::Value> numbers; NewNumberArray(isolate, array).ToLocal(&numbers)) return numbers;
  }
  std::vector<v8::Local<v8::Value>> elements;
  elements.reserve(array.size());
  for (const WorkerVar& element : array) elements.push_back(ToV8Value(isolate, element));
  return v8::Array::New(isolate, elements.data(), elements.size());
}

// Properties are defined, not assigned, so that a key like "__proto__" out of a document is only data.
v8::Local<v8::Value> NewObject(v8::Isolate* isolate, const WorkerDictionary& dictionary) {
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  const v8::Local<v8::Object> object = v8::Object::New(isolate);
  for (const auto& [key, value] : dictionary.entries()) {
    const auto name = NewString(isolate, key, v8::NewStringType::kInternalized);
    std::ignore = object->CreateDataProperty(context, name, ToV8Value(isolate, value));
  }
  return object;
}

}  // namespace

// Whole, U+0000 included: the readers of texts that cannot hold one refuse it.
std::string ToUtf8(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  const v8::String::Utf8Value text(isolate, value);
  return *text ? std::string(*text, text.length()) : "";
}

WorkerVar ToWorkerVar(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  return Reader(isolate).Read(value, 0);
}

v8::Local<v8::Value> ToV8Value(v8::Isolate* isolate, const WorkerVar& value) {
  switch (value.type()) {
    case WorkerVarType::kUndefined: break;
    case WorkerVarType::kNull: return v8::Null(isolate);
    case WorkerVarType::kBool: return v8::Boolean::New(isolate, value.as_bool());
    case WorkerVarType::kInteger:
    case WorkerVarType::kNumber: return v8::Number::New(isolate, value.as_double());
    case WorkerVarType::kString: return NewString(isolate, value.as_string(), v8::NewStringType::kNormal);
    case WorkerVarType::kArray: return NewArray(isolate, WorkerArray(value));
    case WorkerVarType::kDictionary: return NewObject(isolate, WorkerDictionary(value));
    case WorkerVarType::kArrayBuffer: return NewArrayBuffer(isolate, WorkerArrayBuffer(value));
  }
  return v8::Undefined(isolate);
}

}  // namespace velmora
