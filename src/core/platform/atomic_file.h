// SPDX-License-Identifier: MIT
// Whole-file reads and writes; a write replaces the old file only once the new one is complete.
#pragma once

#include <string>
#include <string_view>

namespace ambo {

// A file written in pieces into a temporary file beside path, which replaces path only on Commit; dropped when
// the writer goes away uncommitted. Every call after a failure fails; error says what went wrong.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Write(std::string_view bytes);
    bool Commit();
    const std::string& Error() const { return error_; }

private:
    bool Fail(int err);

    std::string path_, temp_, error_;
    int fd_ = -1;
};

// Writes a temporary file beside path and renames it over path. On failure the old file is untouched, the
// temporary file removed, and error says what went wrong.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

}  // namespace ambo
