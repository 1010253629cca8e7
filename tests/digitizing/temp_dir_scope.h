// The system's temporary folder and the current folder set for a test's
// scope.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace quelvo_test {

// For a test's scope: TMPDIR names `temp` (made here) and `current` is the
// current folder; both are put back as they were when the scope ends, also
// after a failed assertion.
class TempDirAndCurrentFolder {
public:
    TempDirAndCurrentFolder(const std::filesystem::path& temp, const std::filesystem::path& current)
        : savedDir_(std::filesystem::current_path()) {
        std::filesystem::create_directories(temp);
        if (const char* saved = std::getenv("TMPDIR"))
            savedTemp_ = saved;
        ::setenv("TMPDIR", temp.c_str(), 1);
        std::filesystem::current_path(current);
    }
    ~TempDirAndCurrentFolder() {
        std::filesystem::current_path(savedDir_);
        if (savedTemp_)
            ::setenv("TMPDIR", savedTemp_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TempDirAndCurrentFolder(const TempDirAndCurrentFolder&) = delete;
    TempDirAndCurrentFolder& operator=(const TempDirAndCurrentFolder&) = delete;

private:
    std::filesystem::path savedDir_;
    std::optional<std::string> savedTemp_;
};

}  // namespace quelvo_test
