/*
 * Takes messages from JavaScript to their commands and runs each command on the thread that its
 * kind calls for. Dispatch checks a message, then serves it at once or queues it; detached worker
 * threads take the queued requests, run the handlers and turn exceptions into error answers.
 * Document requests acquire their locks in the order they were taken from the queue, then run side
 * by side where the locks allow. The command table is read without a lock, so it must be complete
 * before the workers start.
 */
#include "pagewright/pagewright.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <thread>

#include "common/codec.h"
#include "common/doclock.h"
#include "corvex/library.h"

namespace velmora {
namespace {

// Bounds each call of Stop below; with up to three of them, PrepareForExit can wait about 750 ms.
constexpr std::chrono::milliseconds kExitPatience{250};

// Only drawing waits for a download; everything else fetches what it needs as it runs. This reads "pageIndex"
// before the command does, so it names the key where that is no number, as the command would.
bool IsPageReady(const DocHolder* holder, const Request& request) {
  if (!holder || !request.IsDrawing()) return true;
  double page = 0;
  try {
    // A pageIndex of 2.7 is truncated to 2 and asks for page 3, since holders count pages from 1.
    page = request.DrawnPage();
  } catch (const CheckFailure& failure) {
    throw ArgumentError::Of("pageIndex", request.data.get("pageIndex"), failure);
  }
  return holder->IsPageReady(page);
}

// Runs the handler of a request. A value of the request that a check refuses is named in the error, with what
// was expected and what was given, whichever helper the handler read it with.
void Serve(const CommandHandler& handler, const CommandContext& context) {
  const ValueLocator locator(context.data);
  try {
    handler(context);
  } catch (const CheckFailure& failure) {
    const std::optional<ValueLocator::Place> place = locator.Find(failure);
    // A failure that cannot be traced to a value in the request has no path to name, so it goes on
    // unchanged.
    if (!place) throw;
    throw ArgumentError::Of(place->path, place->value, failure);
  }
}

}  // namespace

// Gives the library a view of the live flag, not a copy, so a later cancel shows through the
// pointer. The flag must outlive every use of it.
const VLM_Bool* AsFlatFlag(const std::atomic<bool>& flag) {
  static_assert(sizeof flag == sizeof(VLM_Bool));
  return reinterpret_cast<const VLM_Bool*>(&flag);
}

// Deletions and library commands get no holder, even where their data has a "docId", so for them
// this throws.
DocHolder& CommandContext::document() const {
  if (!holder) throw std::invalid_argument("The command needs a \"docId\"");
  return *holder;
}

bool CommandContext::IsCancelled() const {
  return instance.document_queue().cancel_flag(worker);
}

const VLM_Bool* CommandContext::cancel_flag() const {
  return AsFlatFlag(instance.document_queue().cancel_flag(worker));
}

void CommandContext::AnswerCancelled() const {
  if (!instance.document_queue().IsWithdrawn(worker)) instance.SendCancelled(callback_id);
}

PagewrightInstance::PagewrightInstance(void (*register_commands)(PagewrightInstance&)) {
  register_commands(*this);
  for (int worker = 0; worker < kDocumentWorkers; ++worker) {
    // The thread is detached and loops without end on this instance, which must therefore live as
    // long as the process.
    std::thread([this, worker] {
      VLM_CorvexWatchCancelFlag(AsFlatFlag(m_documentQueue.cancel_flag(worker)));
      while (true) RunDocumentQueue(worker);
    }).detach();
  }
  std::thread([this] {
    VLM_CorvexWatchCancelFlag(AsFlatFlag(m_libraryQueue.cancel_flag(kLibraryWorker)));
    while (true) RunLibraryQueue();
  }).detach();
}

void PagewrightInstance::Register(std::string name, CommandKind kind, CommandHandler handler) {
  // An existing command stays in place. The name is copied into the map, not moved, so that the
  // message can still use it.
  if (!m_commands.try_emplace(name, kind, std::move(handler)).second)
    throw std::logic_error(name + " is registered twice");
}

void PagewrightInstance::AddImmediateCommand(std::string name, CommandHandler handler) {
  Register(std::move(name), CommandKind::kImmediate, std::move(handler));
}

void PagewrightInstance::AddDocReadCommand(std::string name, CommandHandler handler) {
  Register(std::move(name), CommandKind::kDocRead, std::move(handler));
}

void PagewrightInstance::AddDocWriteCommand(std::string name, CommandHandler handler) {
  Register(std::move(name), CommandKind::kDocWrite, std::move(handler));
}

void PagewrightInstance::AddDrawingCommand(std::string name, CommandHandler handler) {
  Register(std::move(name), CommandKind::kDrawing, std::move(handler));
}

void PagewrightInstance::AddDocWriteFromSourceCommand(std::string name, CommandHandler handler) {
  Register(std::move(name), CommandKind::kDocWriteFromSource, std::move(handler));
}

void PagewrightInstance::AddDocDeleteCommand(std::string name, CommandHandler handler) {
  Register(std::move(name), CommandKind::kDocDelete, std::move(handler));
}

void PagewrightInstance::AddCommand(std::string name, CommandHandler handler) {
  Register(std::move(name), CommandKind::kLibrary, std::move(handler));
}

void PagewrightInstance::HandleMessage(const WorkerVar& message) {
  if (!message.is_dictionary()) return;
  const WorkerDictionary fields(message);
  // Read before the try block, so that the catch can address its error to the same request.
  const WorkerVar& callback_id = fields.get("callbackId");
  try {
    Dispatch(fields, callback_id);
  } catch (...) {
    SendCurrentException(callback_id);
  }
}

void PagewrightInstance::Dispatch(const WorkerDictionary& message, const WorkerVar& callback_id) {
  const std::string& action = message.get("action").as_string();
  // Answered ahead of the checks below, so a handshake needs neither a callbackId nor data.
  if (action == "test") return SendTestHandshake();
  // Cut there, it could name another command.
  if (action.find('\0') != action.npos) {
    return SendError(MakeError("IncorrectInput", "HandleMessage: the action holds U+0000"), callback_id);
  }
  callback_id.as_double();  // Refuses what is no number.
  if (!message.get("data").is_dictionary()) {
    return SendError(MakeError("IncorrectInput", "HandleMessage: data is missing or with invalid type"),
                     callback_id);
  }
  const auto command = m_commands.find(action);
  if (command == m_commands.end()) {
    const std::string text = "Unknown Command: " + action;
    return message.has("callbackId") ? SendError(MakeError("MissingCommand", text), callback_id)
                                     : SendConsoleError(text);
  }

  Request request(action, command->second.kind, WorkerDictionary(message.get("data")), callback_id);
  switch (command->second.kind) {
    // Runs on the calling thread before Dispatch returns; what it throws is answered by
    // HandleMessage.
    case CommandKind::kImmediate: return Serve(command->second.handler, {*this, request.data, callback_id});
    case CommandKind::kDocRead:
    case CommandKind::kDocWrite:
    case CommandKind::kDrawing:
    case CommandKind::kDocWriteFromSource: return m_documentQueue.Push(std::move(request));
    case CommandKind::kLibrary: return m_libraryQueue.Push(std::move(request));
    case CommandKind::kDocDelete:
      // Comes before the deletion is queued. With a read and a drawing waiting for the document,
      // the drawing is answered as cancelled, while the read keeps its place ahead of the
      // deletion.
      m_documentQueue.DropDrawings(request.doc_id,
                                   [this](const Request& waiting) { SendCancelled(waiting.callback_id); });
      // Queues a copy, since the id and the data are still read below.
      m_documentQueue.PushCheckDelete(request);
      // Otherwise the requests before the deletion could each wait for the server.
      if (IsHexString(request.data.get("docId"))) m_documents.StopDownload(request.doc_id);
      return;
  }
}

void PagewrightInstance::RunDocumentQueue(int worker) {
  const Request request = m_documentQueue.Take(worker);
  // Waits until every request taken earlier has passed its turn. The request numbered 5 goes on
  // once m_passed is 5, that is, after numbers 0 to 4.
  MsgQueue::Turn turn(m_documentQueue, worker);
  try {
    const Command& command = m_commands.at(request.action);
    // A holder here would keep the document open while its own deletion runs.
    const bool holds = request.data.has("docId") && command.kind != CommandKind::kDocDelete;
    const auto holder = holds ? m_documents.GetDocReference(request.data.get("docId")) : nullptr;
    const auto source = command.kind == CommandKind::kDocWriteFromSource
                            ? m_documents.GetDocReference(request.data.get("doc"))
                            : nullptr;
    // A parked request has left this worker and gets no answer now; RequeueParked puts it back in
    // the queue, and it then starts again from Take.
    if (!m_documentQueue.ParkUnless(worker, [&] { return IsPageReady(holder.get(), request); })) {
      const Common::DocLock lock(
          holder ? holder->doc() : nullptr,
          command.kind == CommandKind::kDocWrite || command.kind == CommandKind::kDocWriteFromSource);
      const Common::DocLock source_lock(source ? source->doc() : nullptr, false);
      // Both locks are held by now, so the next request may take its own while this handler runs.
      // Where an exception or parking skips this line, the destructor of the turn passes it.
      turn.Pass();
      Serve(command.handler, {*this, request.data, request.callback_id, holder, worker, source});
    }
  } catch (...) {
    SendCurrentException(request.callback_id);
  }
  // By now the try block has released its locks and holders, so whoever waits for the worker to be
  // idle finds none of them left. It does no harm after parking or detaching, which already
  // emptied the worker's slot.
  m_documentQueue.Done(worker);
}

// One thread serves this queue, so library commands run one after another and need no turn; they
// take no document lock here.
void PagewrightInstance::RunLibraryQueue() {
  const Request request = m_libraryQueue.Take(kLibraryWorker);
  try {
    Serve(m_commands.at(request.action).handler,
          {*this, request.data, request.callback_id, nullptr, kLibraryWorker});
  } catch (...) {
    // The client that withdrew it wants no answer.
    if (!m_libraryQueue.IsWithdrawn(kLibraryWorker)) SendCurrentException(request.callback_id);
  }
  m_libraryQueue.Done(kLibraryWorker);
}

void PagewrightInstance::CancelDocument(int64_t doc_id) {
  // The queue calls this under its own lock, so it must not call the queue again.
  m_documentQueue.CancelDocument(doc_id,
                                 [this](const Request& request) { SendCancelled(request.callback_id); });
}

void PagewrightInstance::PrepareForExit() {
  const bool documents_idle = m_documentQueue.Stop(kExitPatience);
  // The library queue's Stop stands first in the condition, so it is told to stop even when the
  // document workers are still busy.
  if (m_libraryQueue.Stop(kExitPatience) && documents_idle && !m_documents.HasDownloads()) return;
  // A command that waits for another program then kills it and removes its files.
  VLM_CorvexTerminateEx(0);
  // Gives the library command time to end after the termination. The result is not needed, since
  // the exit handler is installed either way.
  m_libraryQueue.Stop(kExitPatience);
  // Busy threads cannot be interrupted, so the process ends before the destructors of statics that they may
  // use.
  on_exit(
      [](int status, void*) {
        // _exit flushes no stdio buffers and runs no further exit handlers, so output still
        // buffered would be lost without this.
        std::fflush(nullptr);
        _exit(status);
      },
      nullptr);
}

}  // namespace velmora
