// Fast reading of free-format records that each hold two reals, the point
// records of the grid data files (hundreds of thousands of them in a file).
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <streambuf>
#include <vector>

#include "common/numfmt.h"

namespace fmtio {

// Reads a stream as FreeReader does, with the same results bit for bit, but
// takes the usual point record ("x y", "x,y", blanks, tabs, a carriage
// return before the line end, anything after the second value) straight from
// a block of the file, without building a string per record or per value.
// Any other record (null values, a slash, repeat counts, quoted items, a pair
// spread over two records, a value that is no plain decimal number, an
// underflow or an overflow) goes to a FreeReader on the same stream, which
// decides as it always does.
class FreePairReader {
public:
    // `blockSize` is the size of the blocks read from `source` (a record
    // longer than a block makes the block grow).
    explicit FreePairReader(std::istream& source, std::size_t blockSize = std::size_t(1) << 20);
    ~FreePairReader();
    FreePairReader(const FreePairReader&) = delete;
    FreePairReader& operator=(const FreePairReader&) = delete;

    // Any read as FreeReader::read does it, from the next record on.
    template <class... T>
    ReadStatus read(T&... values) {
        const ReadStatus status = general_.read(values...);
        assigned_ = general_.assigned();
        return status;
    }

    // The same as read(x, y).
    ReadStatus readPair(double& x, double& y);

    // How many arguments of the last read received a value.
    std::size_t assigned() const { return assigned_; }

private:
    // The blocks of the source as a stream buffer, which the general reader
    // reads through and the fast path looks into.
    class Blocks : public std::streambuf {
    public:
        Blocks(std::istream& source, std::size_t blockSize);
        // Makes the buffer hold the next whole record (up to and with its
        // line end, or up to the end of the source). Returns false at the end
        // of the source. `begin` is the record's first byte, `end` the line
        // end (or the end of the data).
        bool wholeRecord(const char*& begin, const char*& end);
        // Moves the reading position to `to`, inside the buffer.
        void skipTo(const char* to);
        // The end of the data in the buffer.
        const char* dataEnd() const { return egptr(); }

    protected:
        int_type underflow() override;

    private:
        // Keeps what is unread, reads more after it; the buffer grows when
        // what is unread fills it. False when nothing more could be read.
        bool refill();

        std::istream& source_;
        std::vector<char> buffer_;
        bool sourceEnded_ = false;
    };

    Blocks blocks_;
    std::istream stream_;
    FreeReader general_;
    std::size_t assigned_ = 0;
};

// Reads a real as FreeReader reads a double, for the plain forms only: an
// optional sign, digits with at most one point, and an optional exponent (a
// letter E or D with an optional sign, or a sign alone) with digits. The
// value runs from `begin` to the first blank, tab, comma or slash (or `end`).
// Returns the end of the value, or nullptr for every other text, and for a
// value that std::from_chars finds out of range (an overflow, or an
// underflow that the general reader rounds itself): those are the general
// reader's to decide.
const char* scanPlainReal(const char* begin, const char* end, double& value);

// The same for a value that is the whole of `begin`..`end`.
bool parsePlainReal(const char* begin, const char* end, double& value);

}  // namespace fmtio
