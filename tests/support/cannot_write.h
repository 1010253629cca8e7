// A scope in which the process cannot write a folder: as root, whom no mode
// stops, the effective user is "nobody" for the scope; as any other user the
// folder is read-only for the scope.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

class AsUserWhoCannotWrite {
public:
    explicit AsUserWhoCannotWrite(const std::filesystem::path& folder) : folder_(folder) {
        struct stat st {};
        EXPECT_EQ(::stat(folder.c_str(), &st), 0);
        mode_ = st.st_mode & 07777;
        if (::geteuid() == 0) {
            // Nobody may pass through the folders above, but not write here.
            EXPECT_EQ(::chmod(folder.c_str(), 0755), 0);
            asNobody_ = ::seteuid(kNobody) == 0;
            EXPECT_TRUE(asNobody_);
        } else {
            EXPECT_EQ(::chmod(folder.c_str(), 0555), 0);
        }
    }
    ~AsUserWhoCannotWrite() {
        if (asNobody_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
        EXPECT_EQ(::chmod(folder_.c_str(), mode_), 0);
    }
    AsUserWhoCannotWrite(const AsUserWhoCannotWrite&) = delete;
    AsUserWhoCannotWrite& operator=(const AsUserWhoCannotWrite&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    std::filesystem::path folder_;
    mode_t mode_ = 0755;
    bool asNobody_ = false;
};

// The ways a lock file cannot be made in `lock`'s place, each planted by its
// step; `outside` is a folder beside the program folder that holds a file
// "victim" a link may lead to. The last case plants nothing: the test runs
// it as a user who cannot write the folder.
struct UnmakeableLock {
    const char* name;
    std::function<void()> plant;
    bool readOnlyFolder;
};

inline std::vector<UnmakeableLock> unmakeableLocks(const std::filesystem::path& lock,
                                                   const std::filesystem::path& outside) {
    namespace fs = std::filesystem;
    return {
        {"a folder of that name", [lock] { fs::create_directory(lock); }, false},
        {"a link to a file elsewhere", [lock, outside] { fs::create_symlink(outside / "victim", lock); }, false},
        {"a dangling link", [lock, outside] { fs::create_symlink(outside / "nothing", lock); }, false},
        {"a folder this user cannot write", [] {}, true},
    };
}
