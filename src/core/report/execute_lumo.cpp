// SPDX-License-Identifier: MIT
// The report folder, the files copied beside the report, and the start of the report viewer lumo.
#include "core/report/execute_lumo.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

// Prepares what a report needs on disk and starts its viewer as a separate process. The static
// helpers make a temporary folder, copy files by pattern and test for existence without touching
// object state. Launch takes its arguments from BuildCommandLine, where an empty list means that a
// check failed and the message tells the user which one.
extern char** environ;

namespace ambo {

namespace fs = std::filesystem;

namespace {

const char* const kFailed = "Lumoの起動に失敗しました。";

// The size test keeps head and tail from overlapping: "ab*ba" needs four characters, so "aba" does
// not match. A second star would belong to the tail and be compared literally.
bool Matches(const std::string& name, const std::string& pattern)
{
    const std::size_t star = pattern.find('*');
    if (star == std::string::npos) {
        return name == pattern;
    }
    const std::string head = pattern.substr(0, star);
    const std::string tail = pattern.substr(star + 1);
    return name.size() >= head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

CExecuteLumo::CExecuteLumo(std::string programFolder) : programFolder_(std::move(programFolder)) {}

std::string CExecuteLumo::MakeReportFolder()
{
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) {
        return {};
    }
    // mkdtemp replaces the six X characters in place, so the template must be a writable string,
    // and it then holds the final path.
    std::string templ = (temp / "NexXXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) {
        return {};
    }
    return templ;
}

int CExecuteLumo::CopyFiles(const std::string& pattern, const std::string& destination)
{
    const fs::path p(pattern);
    const fs::path folder = p.parent_path();
    const std::string namePattern = p.filename().string();
    std::error_code ec;
    int copied = 0;
    // A folder that cannot be opened sets ec and ends the loop at once, giving a count of 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || !Matches(it->path().filename().string(), namePattern)) {
            continue;
        }
        // A separate error code lets one failed copy go uncounted without ending the loop through
        // ec.
        std::error_code copyError;
        fs::copy_file(it->path(), fs::path(destination) / it->path().filename(), fs::copy_options::overwrite_existing,
                      copyError);
        if (!copyError) {
            ++copied;
        }
    }
    return copied;
}

bool CExecuteLumo::FileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::exists(fs::path(path), ec);
}

std::string CExecuteLumo::ViewerPath() const
{
    // Without a program folder the path is relative to the current directory.
    if (programFolder_.empty()) {
        return "lumo";
    }
    return programFolder_.back() == '/' ? programFolder_ + "lumo" : programFolder_ + "/lumo";
}

LumoCommand CExecuteLumo::BuildCommandLine(const std::string& reportPath, const std::string& settingsPath) const
{
    LumoCommand cmd;
    if (reportPath.empty()) {
        cmd.message = std::string("ﾄﾞｷｭﾒﾝﾄが指定されていません。") + kFailed;
        return cmd;
    }
    if (!FileExists(reportPath)) {
        cmd.message = "\"" + reportPath + "\"のﾌｧｲﾙが見つかりません。" + kFailed;
        return cmd;
    }
    if (!settingsPath.empty() && !FileExists(settingsPath)) {
        cmd.message = "\"" + settingsPath + "\"のﾌｫﾙﾀﾞが見つかりません。" + kFailed;
        return cmd;
    }
    const std::string viewer = ViewerPath();
    if (!FileExists(viewer)) {
        cmd.message = "\"" + viewer + "\"の位置にLumoの実行ﾌｧｲﾙが見つかりません。" + kFailed;
        return cmd;
    }
    // argv is filled only after the checks have passed, which is what makes an empty argv the
    // failure signal.
    cmd.argv.push_back(viewer);
    if (!settingsPath.empty()) {
        // Switch and path form one argument: "/tmp/a" becomes "/ini/tmp/a".
        cmd.argv.push_back("/ini" + settingsPath);
    }
    cmd.argv.push_back(reportPath);
    return cmd;
}

LumoLaunch CExecuteLumo::Launch(const std::string& reportPath) const
{
    LumoLaunch result;
    const LumoCommand cmd = BuildCommandLine(reportPath);
    if (cmd.argv.empty()) {
        result.message = cmd.message;
        return result;
    }
    std::vector<char*> argv;
    for (const std::string& a : cmd.argv) {
        // These pointers borrow from cmd, which must stay alive until posix_spawn returns.
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A session of its own detaches the viewer from the program's controlling terminal.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        result.message = kFailed;
        return result;
    }
    // The viewer runs on by itself; a detached reaper keeps it from lingering as a zombie once it ends.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    result.started = true;
    return result;
}

}  // namespace ambo
