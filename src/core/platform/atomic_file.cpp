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
#include <utility>
#include <vector>

namespace ambo {

namespace {

// Saves a file by filling a temporary one and renaming it over the target, so the path holds
// either the old content or the complete new one. The constructor opens the temporary file, Write
// appends to it and Commit finishes it. A negative fd_ marks a writer that failed or has
// committed, and both calls then return false.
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
    // With a umask of 022 this gives 0644.
    return 0666 & ~mask;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path))
{
    std::vector<char> temp(path_.begin(), path_.end());
    // mkstemp replaces the six X in place, hence the writable, null-terminated buffer. Extending
    // the target's own path keeps both files in one folder, as rename cannot cross file systems.
    for (char c : std::string_view(".tmp-XXXXXX"))
        temp.push_back(c);
    temp.push_back('\0');
    fd_ = ::mkstemp(temp.data());
    if (fd_ < 0)
        error_ = CannotWrite(path_, errno);
    else
        temp_ = temp.data();
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.c_str());
    }
}

bool AtomicFileWriter::Fail(int err)
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
    // The first failure's message is kept.
    if (error_.empty())
        error_ = CannotWrite(path_, err);
    return false;
}

bool AtomicFileWriter::Write(std::string_view bytes)
{
    if (fd_ < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop resumes after those already taken.
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (fd_ < 0)
        return false;
    // mkstemp creates the file with mode 0600, so the target's mode is set here. Syncing before
    // the rename keeps a crash from leaving the new name on unwritten data.
    if (::fchmod(fd_, TargetMode(path_)) != 0 || ::fsync(fd_) != 0)
        return Fail(errno);
    const int fd = fd_;
    // Cleared before close so that neither Fail nor the destructor closes the descriptor again;
    // temp_ stays set so Fail can still remove the file.
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temp_.c_str(), path_.c_str()) != 0)
        return Fail(errno);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error)
{
    AtomicFileWriter file(path);
    if (file.Write(bytes) && file.Commit())
        return true;
    error = file.Error();
    return false;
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
