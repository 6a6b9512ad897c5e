/*
 * Builds the messages that go back to the client and hands them to SendMessageEvent. The answer to
 * a request carries isReply and the callbackId that the request came with, plus either data or
 * error, so the client can match it and tell success from failure. Events and console text carry
 * an action instead. A command handler answers through its CommandContext, which supplies the
 * callback id.
 */
#include "common/handlestring.h"
#include "pagewright/pagewright.h"

namespace velmora {

WorkerDictionary MakeError(const char* type, std::string message) {
  return {{"type", type}, {"message", std::move(message)}};
}

void PagewrightInstance::SendReply(WorkerVar data, const WorkerVar& callback_id) {
  SendMessageEvent({{"isReply", true}, {"callbackId", callback_id}, {"data", std::move(data)}});
}

void PagewrightInstance::SendError(WorkerVar error, const WorkerVar& callback_id) {
  SendMessageEvent({{"isReply", true}, {"callbackId", callback_id}, {"error", std::move(error)}});
}

void PagewrightInstance::SendEvent(WorkerVar data, const char* type, int64_t doc_id) {
  const WorkerDictionary event{{"type", type}, {"docId", ToHexString(doc_id)}, {"data", std::move(data)}};
  SendMessageEvent({{"action", "event"}, {"data", event}});
}

void PagewrightInstance::SendCancelled(const WorkerVar& callback_id) {
  SendError(MakeError("Cancelled", "Operation was cancelled due to document deletion."), callback_id);
}

void PagewrightInstance::SendConsoleLog(std::string text) {
  SendMessageEvent({{"action", "console_log"}, {"data", std::move(text)}});
}

void PagewrightInstance::SendConsoleError(std::string text) {
  SendMessageEvent({{"action", "console_error"}, {"data", std::move(text)}});
}

void PagewrightInstance::SendTestHandshake() {
  const WorkerDictionary abilities{{"supportTypedArray", true}, {"supportTransfers", false}};
  SendMessageEvent({{"action", "test"}, {"data", abilities}});
}

void PagewrightInstance::SendCurrentException(const WorkerVar& callback_id) {
  std::string message = "Unknown exception";
  try {
    // Rethrows the exception being handled to learn its type, so this function must run inside a
    // catch block; with no exception active, the bare throw would end the process.
    throw;
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
  }
  // A thrown value that is no std::exception, such as an int, keeps the default message.
  SendError(MakeError("PagewrightError", message), callback_id);
}

void CommandContext::Reply(WorkerVar result) const {
  instance.SendReply(std::move(result), callback_id);
}

void CommandContext::Refuse(const char* type, std::string message) const {
  instance.SendError(MakeError(type, std::move(message)), callback_id);
}

}  // namespace velmora
