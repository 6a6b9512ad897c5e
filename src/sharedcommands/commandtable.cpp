#include "sharedcommands/commandtable.h"

namespace velmora {

void ReplyBuilder::Add(const Key& key, WorkerVar value) {
  m_parts.emplace_back(key, std::move(value));
}

WorkerVar ReplyBuilder::Finish() {
  if (m_parts.empty()) return m_result.value_or(WorkerVar());
  if (!m_result && m_parts.size() == 1 && m_parts[0].first.role != Key::Role::kOut) return m_parts[0].second;
  WorkerDictionary reply;
  for (const auto& [key, value] : m_parts) reply.set(key.name, value);
  if (m_result) reply.set("result", *m_result);
  return reply;
}

namespace detail {

const WorkerVar& Parameter::value() const {
  return data.get(key.name);
}

const WorkerVar& Parameter::required(const char* check) const {
  if (value().is_undefined()) throw CheckFailure(check);
  return value();
}

void Parameter::Refuse(std::string_view kind, const CheckFailure& failure) const {
  if (const auto* inner = dynamic_cast<const ArgumentError*>(&failure)) throw inner->Within(key.name);
  throw ArgumentError(key.name, kind, value(), failure.what());
}

void Slot<const char*, OrNull>::Describe(const Key& key, Signature& signature) {
  signature.arguments.emplace_back(key.name, "string or null");
}

Slot<VLM_UString, InputFile>::Slot(Parameter parameter) {
  const WorkerArrayBuffer bytes = [&] {
    try {
      return WorkerArrayBuffer(parameter.required("is_array_buffer()"));
    } catch (const CheckFailure& failure) {
      parameter.Refuse(KindOf<VLM_Bytes>(), failure);
    }
  }();
  const std::string name = parameter.key.name;
  const WorkerVar& extension = parameter.data.get(name + "_extension");
  file.emplace(name, extension.is_undefined() ? "" : extension.as_string());
  file->Write(bytes);
  path = Common::MakeUString(file->path());
}

void Slot<VLM_UString, InputFile>::Describe(const Key& key, Signature& signature) {
  signature.arguments.emplace_back(key.name, KindOf<VLM_Bytes>());
  signature.arguments.emplace_back(std::string(key.name) + "_extension", "optional string");
}

}  // namespace detail

Signature CommandTable::Row::Describe() const {
  Signature signature;
  describe(keys.data(), signature);
  if (reply) signature.result = reply;
  return signature;
}

void CommandTable::AddRow(const char* name, std::initializer_list<Key> keys, void (*function)(),
                          decltype(Row::run) run, decltype(Row::describe) describe) {
  m_rows.push_back({name, keys, function, run, describe});
  m_rows.back().keys.emplace_back(nullptr);  // The result's.
}

}  // namespace velmora
