#include "support/without_root.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kHeld = 0;
constexpr int kFailed = 1;
constexpr int kNoNamespace = 2;

} // namespace

std::optional<bool> HoldsWithoutRootPowers(const std::function<bool()>& check)
{
    // One thread alone may enter a user namespace, and a child of fork is one thread.
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWUSER) != 0)
            _exit(kNoNamespace);
        _exit(check() ? kHeld : kFailed);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return false;
    if (WEXITSTATUS(status) == kNoNamespace)
        return std::nullopt;
    return WEXITSTATUS(status) == kHeld;
}
