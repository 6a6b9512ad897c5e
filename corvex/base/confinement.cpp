/*
 * Restricts a short-lived thread with Landlock and runs the caller's function on it, so that
 * programs started there inherit the restriction while the calling thread stays free of it. The
 * rules are gathered in a ruleset first and take effect together when the thread restricts itself.
 */
#include "base/confinement.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace corvex {
namespace {

// Each entry covers the whole tree beneath it.
constexpr const char* kSystemFolders[] = {"/bin",
                                          "/dev",
                                          "/etc",
                                          "/lib",
                                          "/lib64",
                                          "/proc",
                                          "/sys",
                                          "/usr/bin",
                                          "/usr/lib",
                                          "/usr/lib64",
                                          "/usr/libexec",
                                          "/usr/local/bin",
                                          "/usr/local/lib",
                                          "/usr/local/share",
                                          "/usr/share",
                                          "/var/cache/fontconfig",
                                          "/var/lib/libreoffice",
                                          "/var/spool/libreoffice"};

void Allow(int ruleset, uint64_t access, const char* folder) {
  // O_PATH only names the folder, without opening it for reading. The kernel ties the rule to the
  // folder itself, so the descriptor can be closed once the rule is added.
  const landlock_path_beneath_attr rule{access, open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC)};
  // A folder that does not exist here gets no rule, and the others are still added.
  if (rule.parent_fd < 0) return;
  syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
  close(rule.parent_fd);
}

void ConfineThisThread(const std::vector<std::string>& folders) {
  // Moving a file to another folder is forbidden unless it is allowed, which the first version cannot do.
  const long version = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  // Landlock denies just the rights named here, except where a rule grants them; other rights stay
  // as they were.
  const landlock_ruleset_attr handled{LANDLOCK_ACCESS_FS_READ_FILE |
                                      (version > 1 ? LANDLOCK_ACCESS_FS_REFER : 0)};
  const int ruleset = syscall(SYS_landlock_create_ruleset, &handled, sizeof handled, 0);
  if (ruleset < 0) return;
  for (const char* folder : kSystemFolders) Allow(ruleset, LANDLOCK_ACCESS_FS_READ_FILE, folder);
  // These folders get the right to move files between them too, where the kernel knows it; the
  // system's folders get reading alone.
  for (const std::string& folder : folders) Allow(ruleset, handled.handled_access_fs, folder.c_str());
  // Must come before the restriction, which the kernel otherwise refuses to a thread without
  // special privileges.
  prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  syscall(SYS_landlock_restrict_self, ruleset, 0);
  close(ruleset);
}

}  // namespace

// The restriction cannot be lifted, so it is put on a thread that ends with it.
void StartConfined(const std::vector<std::string>& folders, const std::function<void()>& start) {
  std::thread([&] {
    ConfineThisThread(folders);
    // The references stay valid because the caller waits in join. `start` must not throw, since an
    // exception that leaves a thread's function ends the process.
    start();
  }).join();
}

}  // namespace corvex
