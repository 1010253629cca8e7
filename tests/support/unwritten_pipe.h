// A named pipe (FIFO) that nobody writes to. Opening it to read waits for a
// writer, so a reader that opens it the ordinary way would hold a test up for
// good. A thread stands by as that writer instead: each time the pipe is
// opened to read, it opens it to write and closes it at once, so the reader
// goes on (and reads an empty pipe). readersSeen() says how many times that
// happened; a program that looks at the name before it opens anything, and
// leaves a pipe alone, gives 0.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class UnwrittenPipe {
public:
    explicit UnwrittenPipe(const std::filesystem::path& path) : path_(path.string()) {
        made_ = ::mkfifo(path_.c_str(), 0644) == 0;
        EXPECT_TRUE(made_) << path_ << ": " << std::strerror(errno);
        if (made_)
            guard_ = std::thread([this] { standBy(); });
    }
    ~UnwrittenPipe() {
        stop();
        if (made_)
            ::unlink(path_.c_str());
    }
    UnwrittenPipe(const UnwrittenPipe&) = delete;
    UnwrittenPipe& operator=(const UnwrittenPipe&) = delete;

    const std::string& path() const { return path_; }

    // Stops standing by; how many times the pipe was opened to read until
    // then. No reader may use the pipe afterwards.
    int readersSeen() {
        stop();
        return seen_;
    }

private:
    void standBy() {
        for (;;) {
            // Waits until someone opens the pipe to read.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            if (stopping_)
                return;
            if (fd >= 0)
                ++seen_;
            else if (error != EINTR)
                return;
        }
    }

    void stop() {
        if (!guard_.joinable())
            return;
        stopping_ = true;
        // A reader of our own lets the waiting open go; held until the
        // thread has ended, so that an open that starts late cannot wait.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        guard_.join();
        if (fd >= 0)
            ::close(fd);
    }

    std::string path_;
    bool made_ = false;
    std::atomic<bool> stopping_{false};
    std::atomic<int> seen_{0};
    std::thread guard_;
};
