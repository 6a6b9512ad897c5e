#pragma once

#include <unordered_map>

#include "node.js/workerinstance.h"
#include "pagewright/documenttable.h"
#include "pagewright/msgqueue.h"

namespace velmora {

class PagewrightInstance;

// What a handler is given. It answers once, or throws and leaves the error reply to the worker.
struct CommandContext {
  void Reply(WorkerVar result = {}) const;
  void Refuse(const char* type, std::string message) const;
  // The request's document; an error where it has no "docId".
  DocHolder& document() const;
  // Whether the request should stop, and the same as a byte for the library to watch.
  bool IsCancelled() const;
  const VLM_Bool* cancel_flag() const;
  // The answer of a request that stopped because it was cancelled: none where the client withdrew it.
  void AnswerCancelled() const;

  PagewrightInstance& instance;
  const WorkerDictionary& data;
  const WorkerVar& callback_id;
  std::shared_ptr<DocHolder> holder = nullptr;
  int worker = -1;
  // The "doc" of a kDocWriteFromSource command, under its read lock.
  std::shared_ptr<DocHolder> source = nullptr;
};

using CommandHandler = std::function<void(const CommandContext&)>;

// The process's one worker: its commands, queues, threads and documents. It is never destroyed.
class PagewrightInstance final : public WorkerInstance {
 public:
  // `register_commands` fills the registry, which is only read once the threads have started.
  explicit PagewrightInstance(void (*register_commands)(PagewrightInstance&));

  void AddImmediateCommand(std::string name, CommandHandler handler);
  void AddDocReadCommand(std::string name, CommandHandler handler);
  void AddDocWriteCommand(std::string name, CommandHandler handler);
  void AddDrawingCommand(std::string name, CommandHandler handler);
  void AddDocWriteFromSourceCommand(std::string name, CommandHandler handler);
  void AddDocDeleteCommand(std::string name, CommandHandler handler);
  void AddCommand(std::string name, CommandHandler handler);

  void HandleMessage(const WorkerVar& message) override;

  void SendReply(WorkerVar data, const WorkerVar& callback_id);
  void SendError(WorkerVar error, const WorkerVar& callback_id);
  void SendEvent(WorkerVar data, const char* type, int64_t doc_id);
  void SendConsoleLog(std::string text);
  void SendConsoleError(std::string text);
  // The answer of a request that its document's deletion ended.
  void SendCancelled(const WorkerVar& callback_id);
  // The error that is being handled, as the answer to a request.
  void SendCurrentException(const WorkerVar& callback_id);

  DocumentTable& documents() { return m_documents; }
  MsgQueue& document_queue() { return m_documentQueue; }
  MsgQueue& library_queue() { return m_libraryQueue; }
  // Answers the document's waiting requests as cancelled, and waits for its running ones to stop.
  void CancelDocument(int64_t doc_id);

  // Keeps the workers out of libraries that the ending process is about to tear down.
  void PrepareForExit();

 private:
  struct Command {
    CommandKind kind;
    CommandHandler handler;
  };

  void Register(std::string name, CommandKind kind, CommandHandler handler);
  void Dispatch(const WorkerDictionary& message, const WorkerVar& callback_id);
  void SendTestHandshake();
  void RunDocumentQueue(int worker);
  void RunLibraryQueue();

  std::unordered_map<std::string, Command> m_commands;
  MsgQueue m_documentQueue, m_libraryQueue;
  DocumentTable m_documents;
};

WorkerDictionary MakeError(const char* type, std::string message);

// The byte that the library polls to stop.
const VLM_Bool* AsFlatFlag(const std::atomic<bool>& flag);

// The instance, for library callbacks. Null until the first listener is added.
inline PagewrightInstance* g_instance = nullptr;

}  // namespace velmora
