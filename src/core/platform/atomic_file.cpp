// SPDX-License-Identifier: MIT
// Whole-file reads and atomic writes through a temporary file in the same folder.
#include "core/platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ambo {

namespace {

std::string CannotWrite(const std::string& path, int err)
{
    return "ファイル \"" + path + "\" を保存できません: " + std::strerror(err);
}

// The mode the file would get from a plain create, or the mode of the file it replaces.
mode_t TargetMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error)
{
    std::vector<char> temp(path.begin(), path.end());
    for (char c : std::string_view(".tmp-XXXXXX"))
        temp.push_back(c);
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = CannotWrite(path, errno);
        return false;
    }
    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temp.data());
        error = CannotWrite(path, err);
        return false;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fchmod(fd, TargetMode(path)) != 0 || ::fsync(fd) != 0)
        return fail(errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.data());
        error = CannotWrite(path, err);
        return false;
    }
    if (::rename(temp.data(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.data());
        error = CannotWrite(path, err);
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "\"" + path + "\" はフォルダーです。";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "ファイル \"" + path + "\" を開けません: " + std::strerror(errno);
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) {
        error = "ファイル \"" + path + "\" を読めません。";
        return false;
    }
    bytes = s.str();
    return true;
}

}  // namespace ambo
