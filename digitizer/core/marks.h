// The mark table and the axis calibration that all digitizing works on.
#pragma once

#include <array>

namespace quelvo {

// Marks 1..4 are the axis marks Xmin, Xmax, Ymin, Ymax; mark 4 + k is data
// point k. The table holds 4 axis marks and 1500 points.
constexpr int kMarkCapacity = 1504;
constexpr int kAxisMarks = 4;
constexpr int kXminMark = 1;
constexpr int kXmaxMark = 2;
constexpr int kYminMark = 3;
constexpr int kYmaxMark = 4;
constexpr int kFirstPointMark = 5;

// Entries are indexed from 1; entries above `count` carry no meaning.
struct MarkTable {
    int count = 0;  // MARK_COUNT, 0..kMarkCapacity
    std::array<int, kMarkCapacity + 1> x{};       // MARK_X, window pixels
    std::array<int, kMarkCapacity + 1> y{};       // MARK_Y, y grows downwards
    std::array<float, kMarkCapacity + 1> pointX{};  // POINT_X, chart values
    std::array<float, kMarkCapacity + 1> pointY{};  // POINT_Y

    MarkTable() { clear(); }

    // Empties every entry and sets the count to 0.
    void clear();
    // Empties all entries but keeps the count as it is.
    void emptyEntries();
    // The value an emptied entry holds: pixels -1, chart values 0.
    void emptyEntry(int k);
    // Number of data points (marks beyond the four axis marks).
    int pointCount() const { return count > kAxisMarks ? count - kAxisMarks : 0; }
};

// X_MIN is the chart X value at mark 1 and X_MAX at mark 2; Y_MIN the chart Y
// value at mark 3 and Y_MAX at mark 4. A logarithmic axis is base 10.
struct Calibration {
    float xMin = 0.0f;
    float xMax = 0.0f;
    float yMin = 0.0f;
    float yMax = 0.0f;
    bool xLog = false;
    bool yLog = false;
};

}  // namespace quelvo
