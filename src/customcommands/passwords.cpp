// Passwords that cross as texts but are bytes to the library.
#include <cstring>

#include "corvex/security.h"
#include "sharedcommands/commandtable.h"

namespace velmora {
namespace {

template <auto Getter>
std::string GetPassword(VLM_SecurityHandler sh) {
  const VLM_Bytes password = Common::Get(Getter, sh);
  const Common::VectorHolder owner(password.owner);
  return {password.items, password.items + password.count};
}

template <auto Setter>
void SetPassword(VLM_SecurityHandler sh, VLM_ByteString password, size_t length) {
  if (length > password.size)
    throw Common::Exception("pwd_length <= size", "\"pwd_length\" exceeds the length of the password");
  Common::Check(Setter(sh, {reinterpret_cast<const uint8_t*>(password.data), length, nullptr}));
}

void InitPassword(VLM_SecurityHandler sh, VLM_ByteString password) {
  SetPassword<VLM_SecurityHandlerInitPasswordBuffer>(sh, password, strnlen(password.data, password.size));
}

}  // namespace

void RegisterPasswordCommands(CommandTable& table) {
  table.Add<GetPassword<VLM_SecurityHandlerGetUserPassword>>("SecurityHandler.getUserPassword", "sh");
  table.Add<GetPassword<VLM_SecurityHandlerGetMasterPassword>>("SecurityHandler.getMasterPassword", "sh");
  table.Add<SetPassword<VLM_SecurityHandlerChangeUserPasswordBuffer>>(
      "SecurityHandler.changeUserPasswordNonAscii", "sh", "password", "pwd_length");
  table.Add<SetPassword<VLM_SecurityHandlerChangeMasterPasswordBuffer>>(
      "SecurityHandler.changeMasterPasswordNonAscii", "sh", "password", "pwd_length");
  table.Add<SetPassword<VLM_SecurityHandlerInitPasswordBuffer>>("SecurityHandler.initPasswordNonAscii", "sh",
                                                                "password", "pwd_length");
  table.Add<InitPassword>("SecurityHandler.initPassword", "sh", "password");
}

}  // namespace velmora
