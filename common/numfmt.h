// Number notations of the programs' files and displays (Iw, Fw.d, Ew.d) and
// free-format ("list-directed") writing and reading of records.
//
// Rounding follows the exact decimal expansion of the binary value (the digits
// come from std::to_chars, correctly rounded like printf's %e and %f). Most
// decimal texts are not exact in binary, so they are seldom true ties: the
// double 1.0005 is 1.000499999... and gives 0.1000E+01 in E10.4, while 9.99995
// (9.9999500000...01) gives 0.1000E+02. A value exactly halfway (0.125 in
// F5.2, 1.0625 in E10.4) is rounded away from zero, as the classic formatted
// output does: 0.13, 0.1063E+01. This one rule holds wherever the programs
// show or store a number: files, screens and dialog boxes all take their
// texts from the writers below.
//
// Fixed rules shared by all writers:
// - A value that rounds to zero in its field is written without a minus sign
//   (-0.0, and -0.001 in F5.2, give 0.00).
// - Infinity is written "Infinity" (or "-Infinity"), right-justified, when the
//   field holds it, else "Inf" / "-Inf"; NaN is written "NaN". A field too
//   narrow even for the short form is filled with asterisks. The reader below
//   accepts these texts back.
// - A value too wide for its field is written as w asterisks.
#pragma once

#include <cstddef>
#include <istream>
#include <sstream>
#include <string>

namespace fmtio {

// Iw: the integer right-justified in w characters.
std::string formatI(long long value, int w);

// Fw.d: fixed point with d decimals right-justified in w characters; the 0
// before the point is dropped when the field has no room for it (F3.1 writes
// 0.5 as .5); with d = 0 the point is still written (F4.0 writes 45 as " 45.").
std::string formatF(double value, int w, int d);

// Ew.d: 0.ddd...E+xx with d digits after the point, right-justified in w
// characters; the leading 0 is dropped when there is no room for it (E10.4
// writes -56.78 as -.5678E+02); an exponent of three digits is written without
// the letter E (E10.4 writes 1e99 as 0.1000+100). Zero is 0.000E+00.
std::string formatE(double value, int w, int d);

// E12.6, the field of the coordinate files, written straight into a buffer
// without building a string per value: the same 12 characters as
// formatE(value, 12, 6) for every finite value. `value` must be finite; no
// terminating NUL is written.
inline constexpr int kE12Width = 12;
void putE12_6(double value, char* out);

// Free-format items. Each is a field of its own with its own leading blanks.
//
// freeReal / freeDouble layout: the general form (G15.7, G24.15) of a field
// of 15 (24) characters. The value is first rounded to 7 (single) or 15
// (double) significant digits, giving 0.ddd...ddd x 10^k. When that rounded
// value lies in [0.1, 10^7) (single) or [0.1, 10^15) (double), it takes the
// fixed form with 7 - k (15 - k) decimals, right-justified in the first 11
// (20) characters and followed by 4 blanks, the places of the exponent:
// 1.0f -> "   1.000000    ", -1.5f -> "  -1.500000    ",
// 0.5f -> "  0.5000000    ", 1234567.0f -> "   1234567.    ",
// 1.0 -> "    1.00000000000000    ". Otherwise it takes the exponent form with
// all digits after the point, filling the field to its last character:
// 0.01f -> "  0.1000000E-01", 1e300 -> "   0.100000000000000+301" (three-digit
// exponent without the E, as in Ew.d). Zero takes the fixed form
// ("   0.000000    "). Infinity and NaN are right-justified in the whole
// field. Readers skip the blanks, so records written with all the blanks in
// front (as earlier builds wrote them) read the same.
//
// 7 significant digits do not tell every float apart (9 would), nor 15 every
// double (17 would); what is exact is the second trip: a value written, read
// back and written again gives the same text, so files the programs read and
// rewrite do not drift.
std::string freeInt(int v);         // 12 characters
std::string freeReal(float v);      // 15 characters
std::string freeDouble(double v);   // 24 characters
std::string freeLogical(bool v);    // " T" / " F"

// Builds one free-format record: each number in its field, a text item
// preceded by one blank at the start of the record or after a non-text item.
class FreeWriter {
public:
    FreeWriter& integer(int v);
    FreeWriter& real(float v);
    FreeWriter& dbl(double v);
    FreeWriter& logical(bool v);
    FreeWriter& text(const std::string& s);
    const std::string& str() const { return record_; }
    void clear();

private:
    std::string record_;
    bool lastWasText_ = false;
};

enum class ReadStatus { Ok, BadValue, EndOfFile };

// Reads free-format records from a stream.
//
// Each read() starts at a new record (what is left of the previous record is
// skipped) and fills its arguments in order. Values are separated by blanks,
// tabs or a comma (with blanks around it); blank records are skipped and a
// record that runs short continues into the following records, as
// list-directed input does, so "1.0" on one line and "2.0" on the next read
// as one pair. Two commas in a row (or a comma first) are a null value that
// leaves its variable unchanged; a slash ends the read and leaves the rest
// unchanged; r*c stands for r copies of c and r* for r null values.
//
// Numbers: an int takes an optional sign and digits; float and double take
// the usual decimal forms, an exponent letter E or D, an exponent written
// with its sign alone (0.1000+100), and Infinity / NaN. A float is rounded
// once from the text (not through double). An integer out of range, a real
// that overflows, or any other text where a number belongs gives BadValue;
// a real too small for the type becomes zero (or a subnormal).
// Logicals: T or F, optionally after a point, and whatever follows (.TRUE.).
// Text: a quoted item ('...' or "...", a doubled quote stands for one) or an
// undelimited one up to the next blank, comma or slash.
//
// Variables before the failing one keep what was read into them.
class FreeReader {
public:
    explicit FreeReader(std::istream& in);

    template <class... T>
    ReadStatus read(T&... values) {
        startRead();
        ReadStatus status = ReadStatus::Ok;
        bool stopped = false;
        (readOne(values, status, stopped), ...);
        return status;
    }

    // The next whole record as text (line end and a carriage return removed).
    bool readLine(std::string& line);

    // How many arguments of the last read() received a value.
    std::size_t assigned() const { return assigned_; }

private:
    enum class ItemKind { Value, Null, Slash, End };
    struct Item {
        ItemKind kind;
        std::string text;
        bool quoted = false;
    };

    void startRead();
    Item nextItem();
    Item scanItem();
    bool nextRecord();
    bool store(const Item& item, int& v);
    bool store(const Item& item, float& v);
    bool store(const Item& item, double& v);
    bool store(const Item& item, bool& v);
    bool store(const Item& item, std::string& v);

    template <class V>
    void readOne(V& value, ReadStatus& status, bool& stopped) {
        if (status != ReadStatus::Ok || stopped)
            return;
        Item item = nextItem();
        switch (item.kind) {
        case ItemKind::End:
            status = ReadStatus::EndOfFile;
            return;
        case ItemKind::Slash:
            stopped = true;
            return;
        case ItemKind::Null:
            return;
        case ItemKind::Value:
            if (!store(item, value)) {
                status = ReadStatus::BadValue;
                return;
            }
            ++assigned_;
            return;
        }
    }

    std::istream& in_;
    std::string record_;
    std::size_t pos_ = 0;
    bool haveRecord_ = false;
    bool afterSeparator_ = true;  // a comma now would be a null value
    std::size_t repeatLeft_ = 0;
    Item repeatItem_{ItemKind::Null, {}};
    std::size_t assigned_ = 0;
};

// Reads values from one text as one record (a dialog's edit box, a string).
template <class... T>
ReadStatus readFromText(const std::string& text, T&... values) {
    std::istringstream in(text);
    FreeReader reader(in);
    return reader.read(values...);
}

}  // namespace fmtio
