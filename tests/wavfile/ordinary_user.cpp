/*
 * Runs a piece of work without root's rights and brings its string back. A caller that is not root
 * runs it directly; root forks a child, which drops its rights, does the work and sends the result
 * through a pipe, with its exit status telling whether that succeeded.
 */
#include "ordinary_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wavtest {
namespace {

constexpr int kCouldNotSwitch = 3;

}  // namespace

uid_t OrdinaryUid() {
    return ::geteuid() == 0 ? kOrdinaryUid : ::geteuid();
}

std::optional<std::string> AsOrdinaryUser(const std::function<std::string()>& work) {
    if (::geteuid() != 0) {
        return work();
    }
    int channel[2];
    if (::pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The groups must go first: after setuid the child has no right left to change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryGid) != 0 ||
            ::setuid(kOrdinaryUid) != 0) {
            ::_exit(kCouldNotSwitch);
        }
        // Only this string reaches the parent; changes the work makes to captured variables stay
        // in the child.
        const std::string result = work();
        const bool sent = ::write(channel[1], result.data(), result.size()) ==
                          static_cast<ssize_t>(result.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char chunk[256];
    // Reading to the end comes before waitpid, since a child blocked on a full pipe would never
    // exit.
    for (ssize_t got; (got = ::read(channel[0], chunk, sizeof chunk)) > 0;) {
        result.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return result;
}

}  // namespace wavtest
