// SPDX-License-Identifier: MIT
// Starting a helper program through posix_spawn and waiting for it.
#include "core/platform/run_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

// Runs a helper program to completion and reduces its outcome to one bool: an argument vector is
// built, the child is spawned, then reaped.
extern char** environ;

namespace ambo {

bool RunProcessAndWait(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> copies;
    copies.reserve(args.size() + 1);
    copies.push_back(program);
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken after copies is complete, so no reallocation can move them.
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A signal interrupting the wait gives EINTR, so waiting resumes.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace ambo
