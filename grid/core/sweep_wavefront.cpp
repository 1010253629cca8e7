#include "grid/core/sweep_wavefront.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TRAMORA_X86 1
#endif

namespace tramora::wavefront {

// ---------------------------------------------------------------- layout

void Layout::build(int nEta, int nQsi) {
    nEta_ = nEta;
    nQsi_ = nQsi;
    const int lastLine = 2 * nEta + nQsi;
    base_.assign(std::size_t(lastLine) + 1, 0);
    std::ptrdiff_t offset = 0;
    for (int T = 3; T <= lastLine; ++T) {
        const int first = std::max(1, (T - nQsi + 1) >> 1);  // column T - 2i <= nQsi
        const int last = std::min(nEta, (T - 1) >> 1);        // column >= 1
        offset += (first - offset) & 7;  // row i at element i modulo 8
        base_[std::size_t(T)] = offset - first;
        offset += last - first + 1;
    }
    size_ = std::size_t(offset);
}

// A tile of rows at a time, so that the writes along each line are
// contiguous and the reads run along the tile's rows; two arrays (x and y,
// or P and Q) in one pass.
namespace {
constexpr int kTileRows = 32;
}

void Layout::gather(const double* gridA, const double* gridB, double* diagonalA, double* diagonalB, int first,
                    int last) const {
    for (int r0 = first; r0 <= last; r0 += kTileRows) {
        const int r1 = std::min(last, r0 + kTileRows - 1);
        for (int T = 2 * r0 + 1; T <= 2 * r1 + nQsi_; ++T) {
            const int lo = std::max(r0, (T - nQsi_ + 1) >> 1), hi = std::min(r1, (T - 1) >> 1);
            const std::ptrdiff_t line = base_[std::size_t(T)];
            // Node (i, T - 2i) of the grid arrays, i = lo..hi.
            std::size_t from = GridArray::index(lo, T - 2 * lo);
            for (int i = lo; i <= hi; ++i, from += kMaxLines - 2) {
                diagonalA[line + i] = gridA[from];
                diagonalB[line + i] = gridB[from];
            }
        }
    }
}

void Layout::scatterInterior(const double* diagonalA, const double* diagonalB, double* gridA, double* gridB,
                             int first, int last) const {
    for (int r0 = first; r0 <= last; r0 += kTileRows) {
        const int r1 = std::min(last, r0 + kTileRows - 1);
        for (int T = 2 * r0 + 2; T <= 2 * r1 + nQsi_ - 1; ++T) {
            const int lo = std::max(r0, (T - nQsi_ + 2) >> 1), hi = std::min(r1, (T - 2) >> 1);
            const std::ptrdiff_t line = base_[std::size_t(T)];
            std::size_t to = GridArray::index(lo, T - 2 * lo);
            for (int i = lo; i <= hi; ++i, to += kMaxLines - 2) {
                gridA[to] = diagonalA[line + i];
                gridB[to] = diagonalB[line + i];
            }
        }
    }
}

// ---------------------------------------------------------------- nodes

namespace {

#define TRAMORA_INLINE inline __attribute__((always_inline))

// The four-lane type is used only inside functions built for AVX (every
// helper below is inlined into them); the ABI note does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

typedef double V2 __attribute__((vector_size(16)));
typedef double V4 __attribute__((vector_size(32)));

template <class V>
constexpr int kLanes = int(sizeof(V) / sizeof(double));

template <class V>
TRAMORA_INLINE V load(const double* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V>
TRAMORA_INLINE void store(double* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

// The seven lines around line T of one coordinate, each indexed by row.
struct Lines {
    const double* m3;
    const double* m2;
    const double* m1;
    double* at;
    const double* p1;
    const double* p2;
    const double* p3;
};

// What one line of one sweep needs.
struct LineTask {
    Lines x, y;
    const double* p;  // P and Q of line T, indexed by row (null without attraction)
    const double* q;
    int first, last;  // the rows to update
};

// Nodes (i, T - 2i), i = r..r+lanes-1, of one line, with the arithmetic of
// the plain update in its order. `check` gathers (v - v) of every new
// coordinate: 0 while all are finite, NaN from the first that is not.
// Without attraction P and Q are 0, so the neighbour coefficients are alpha
// and gamma exactly, except where J^2 is not finite: there the plain update
// gets 0 * J^2 = NaN, so J^2 joins the check instead.
template <class V, bool kAttraction>
TRAMORA_INLINE void updateNodes(const LineTask& t, int r, V& check) {
    const V xl = load<V>(t.x.m1 + r), xr = load<V>(t.x.p1 + r);
    const V yl = load<V>(t.y.m1 + r), yr = load<V>(t.y.p1 + r);
    const V xu = load<V>(t.x.m2 + r - 1), xd = load<V>(t.x.p2 + r + 1);
    const V yu = load<V>(t.y.m2 + r - 1), yd = load<V>(t.y.p2 + r + 1);

    const V xq = (xr - xl) / 2;
    const V yq = (yr - yl) / 2;
    const V xe = (xd - xu) / 2;
    const V ye = (yd - yu) / 2;
    const V alpha = xe * xe + ye * ye;
    const V gamma = xq * xq + yq * yq;
    const V beta = xq * xe + yq * ye;
    const V jac = xq * ye - yq * xe;
    const V j2 = jac * jac;
    const V divisor = (alpha + gamma) * 2;

    V cJp, cJm, cIp, cIm;
    if constexpr (kAttraction) {
        const V P = load<V>(t.p + r), Q = load<V>(t.q + r);
        cJp = P * j2 / 2 + alpha;
        cJm = alpha - P * j2 / 2;
        cIp = Q * j2 / 2 + gamma;
        cIm = gamma - Q * j2 / 2;
    } else {
        cJp = alpha;
        cJm = alpha;
        cIp = gamma;
        cIm = gamma;
        check += j2 - j2;
    }
    const V cIpJp = -beta / 2;
    const V cImJp = beta / 2;
    const V cIpJm = beta / 2;
    const V cImJm = -beta / 2;

    const V xdr = load<V>(t.x.p3 + r + 1), xur = load<V>(t.x.m1 + r - 1);
    const V xdl = load<V>(t.x.p1 + r + 1), xul = load<V>(t.x.m3 + r - 1);
    const V nx = (cJm * xl + cJp * xr + cIp * xd + cIm * xu + cIpJp * xdr + cImJp * xur + cIpJm * xdl +
                  cImJm * xul) /
                 divisor;
    const V ydr = load<V>(t.y.p3 + r + 1), yur = load<V>(t.y.m1 + r - 1);
    const V ydl = load<V>(t.y.p1 + r + 1), yul = load<V>(t.y.m3 + r - 1);
    const V ny = (cJm * yl + cJp * yr + cIp * yd + cIm * yu + cIpJp * ydr + cImJp * yur + cIpJm * ydl +
                  cImJm * yul) /
                 divisor;
    store(t.x.at + r, nx);
    store(t.y.at + r, ny);
    check += (nx - nx) + (ny - ny);
}

// The rows of one line, a vector at a time. A node reads only the lines
// around its own, so the last vector may overlap the one before it: the
// nodes computed twice get the same values twice. Lines with fewer rows
// than lanes go one node at a time.
template <class V, bool kAttraction>
TRAMORA_INLINE void updateLine(const LineTask& t, double* check) {
    constexpr int W = kLanes<V>;
    if (t.last - t.first + 1 < W) {
        double c = check[0];
        for (int r = t.first; r <= t.last; ++r) updateNodes<double, kAttraction>(t, r, c);
        check[0] = c;
        return;
    }
    V c = load<V>(check);
    int r = t.first;
    for (; r + W - 1 <= t.last; r += W) updateNodes<V, kAttraction>(t, r, c);
    if (r <= t.last) updateNodes<V, kAttraction>(t, t.last - W + 1, c);
    store(check, c);
}

using LineFunction = void (*)(const LineTask&, double*);

void lineScalar(const LineTask& t, double* check) {
    if (t.p)
        updateLine<double, true>(t, check);
    else
        updateLine<double, false>(t, check);
}

void lineTwoLanes(const LineTask& t, double* check) {
    if (t.p)
        updateLine<V2, true>(t, check);
    else
        updateLine<V2, false>(t, check);
}

#ifdef TRAMORA_X86
// Plain AVX: no fused multiply-add is available to the compiler here.
__attribute__((target("avx"))) void lineAvx(const LineTask& t, double* check) {
    if (t.p)
        updateLine<V4, true>(t, check);
    else
        updateLine<V4, false>(t, check);
}
#endif

LineFunction lineFunction(VectorUnit unit) {
    switch (resolve(unit)) {
    case VectorUnit::None:
        return lineScalar;
#ifdef TRAMORA_X86
    case VectorUnit::Avx:
        return lineAvx;
#endif
    default:
        return lineTwoLanes;
    }
}

// ---------------------------------------------------------------- threads

void relax() {
#ifdef TRAMORA_X86
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Progress of each thread as one growing number, (s + 1) * span + T after
// line T of sweep s (span - 1 stands for a whole sweep); -1 before the
// thread has its rows in place. A waiting thread spins a little, then
// sleeps on the slot of the thread it waits for; a publisher wakes its
// sleepers only once the value one of them wants is there.
class Pipeline {
public:
    static constexpr int kNoFailure = INT_MAX;

    explicit Pipeline(int threads) : threads_(threads), slots_(new Slot[std::size_t(threads)]) {}

    // A plain store: a fence here would wait, at every line, for the line's
    // own stores to leave the core. Without it a sleeper that registers just
    // as the value is stored can be missed; it then wakes by itself after a
    // short while (kRecheck) and looks again.
    void publish(int thread, long long value) {
        Slot& slot = slots_[std::size_t(thread)];
        slot.done.store(value, std::memory_order_release);
        if (value >= slot.wanted.load(std::memory_order_relaxed)) {
            std::lock_guard<std::mutex> lock(slot.mutex);
            slot.wanted.store(kNobody, std::memory_order_relaxed);
            slot.wake.notify_all();
        }
    }

    // Waits until `thread` has published at least `need`; returns what it
    // saw, or -1 when the call stops before sweep `sweep` (an earlier sweep
    // failed) so that the value may never come.
    long long waitFor(int thread, long long need, int sweep) {
        Slot& slot = slots_[std::size_t(thread)];
        const long long seen = slot.done.load(std::memory_order_acquire);
        if (seen >= need) return seen;
        const auto spinUntil = std::chrono::steady_clock::now() + kSpinTime;
        for (int spin = 1;; ++spin) {
            relax();
            const long long v = slot.done.load(std::memory_order_acquire);
            if (v >= need) return v;
            if (failedSweep() < sweep) return -1;
            if (spin % 32 == 0 && std::chrono::steady_clock::now() >= spinUntil) break;
        }
        std::unique_lock<std::mutex> lock(slot.mutex);
        for (;;) {
            // Another sleeper may want less; the publisher clears the value
            // when it wakes us, and each sleeper sets its own again.
            if (need < slot.wanted.load(std::memory_order_relaxed))
                slot.wanted.store(need, std::memory_order_seq_cst);
            const long long v = slot.done.load(std::memory_order_seq_cst);
            if (v >= need) return v;
            if (failedSweep() < sweep) return -1;
            slot.wake.wait_for(lock, kRecheck);
        }
    }

    void fail(int sweep) {
        int seen = failed_.load(std::memory_order_seq_cst);
        while (sweep < seen && !failed_.compare_exchange_weak(seen, sweep, std::memory_order_seq_cst)) {
        }
        for (int t = 0; t < threads_; ++t) {
            Slot& slot = slots_[std::size_t(t)];
            std::lock_guard<std::mutex> lock(slot.mutex);
            slot.wake.notify_all();
        }
    }

    int failedSweep() const { return failed_.load(std::memory_order_acquire); }

private:
    // A waiting thread spins this long at most, then sleeps: a neighbour
    // that runs finishes the lines waited for well within it, and one that
    // was preempted does not find its CPU taken by the spinning for longer.
    // Bounded in time, not in pauses, whose length differs from processor
    // to processor by a factor of ten.
    static constexpr std::chrono::microseconds kSpinTime{20};
    static constexpr std::chrono::microseconds kRecheck{50};
    static constexpr long long kNobody = LLONG_MAX;

    struct alignas(64) Slot {
        std::atomic<long long> done{-1};
        std::atomic<long long> wanted{kNobody};  // the least value a sleeper waits for
        std::mutex mutex;
        std::condition_variable wake;
    };
    int threads_;
    std::unique_ptr<Slot[]> slots_;
    alignas(64) std::atomic<int> failed_{kNoFailure};
};

// One thread's share of a call: its band of interior rows, sweep after sweep.
struct Worker {
    GridData& g;
    const Layout& layout;
    Arrays& work;
    bool attraction;
    int sweeps;
    int threads;
    LineFunction line;
    Pipeline& pipeline;
    std::size_t exchangeStride;  // doubles per boundary and direction

    // Thread t's own copy of the grid.
    double* xOf(int t) const { return t == 0 ? work.x.data() : work.bandX[std::size_t(t - 1)].data(); }
    double* yOf(int t) const { return t == 0 ? work.y.data() : work.bandY[std::size_t(t - 1)].data(); }
    // Boundary k lies between threads k-1 and k. `down`: the last row of
    // thread k-1, written by it after each line of a sweep; `up`: the first
    // row of thread k. Entry T holds x and y of that row on line T.
    double* down(int k) const { return work.exchange.data() + (std::size_t(2 * (k - 1))) * exchangeStride; }
    double* up(int k) const { return work.exchange.data() + (std::size_t(2 * (k - 1) + 1)) * exchangeStride; }

    // A thread that has to wait lets its neighbour get this many lines
    // ahead, so that it does not follow one line behind, fetching the
    // neighbour's progress and rows anew at every line.
    static constexpr int kSlack = 8;
    static constexpr int kPrefetchLines = 2;  // lines ahead to fetch the band's own part

    // Bands of equal height.
    int firstRow(int t) const { return 2 + int((long long)(g.nEta - 2) * t / threads); }

    // What one thread knows while it sweeps its band.
    struct Band {
        int t, a, b;  // thread, first and last row
        bool top, bottom;
        long long above = -1, below = -1;  // the neighbours' progress last seen
        int haloAbove = 0, haloBelow = 0;   // lines of rows a-1 and b+1 taken in this sweep
    };

    long long span() const { return 2LL * g.nEta + g.nQsi + 4; }
    long long progress(int s, long long T) const { return (s + 1) * span() + T; }
    int lastLine() const { return 2 * g.nEta + g.nQsi; }

    // Waits until the thread above has finished line T-1 of sweep s and the
    // thread below line T+3 of sweep s-1. False when the call stops first.
    bool waitForNeighbours(Band& band, int s, int T) const {
        const long long endOfSweep = span() - 1;
        if (!band.top && band.above < progress(s, T - 1)) {
            band.above = pipeline.waitFor(band.t - 1, progress(s, std::min<long long>(T - 1 + kSlack, endOfSweep)), s);
            if (band.above < 0) return false;
        }
        if (!band.bottom && band.below < progress(s - 1, T + 3)) {
            band.below = pipeline.waitFor(band.t + 1, progress(s - 1, std::min<long long>(T + 3 + kSlack, endOfSweep)), s);
            if (band.below < 0) return false;
        }
        return true;
    }

    // The band's part of the line two lines on whose nodes are first read
    // then: a band's part of a line is too short for the processor to see
    // the stream by itself.
    void prefetch(const Band& band, int T, int first, int last) const {
        const double* x = xOf(band.t);
        const double* y = yOf(band.t);
        const int next = T + 3 + kPrefetchLines;
        if (next > lastLine()) return;
        const int lo = std::max({band.a, 1, (next - g.nQsi + 1) >> 1});
        const int hi = std::min({band.b + 1, g.nEta, (next - 1) >> 1});
        const std::ptrdiff_t start = layout.lineStart(next);
        for (int r = lo; r <= hi; r += 8) {
            __builtin_prefetch(x + start + r);
            __builtin_prefetch(y + start + r);
        }
        if (attraction) {
            const std::ptrdiff_t own = layout.lineStart(T + kPrefetchLines);
            for (int r = first; r <= last; r += 8) {
                __builtin_prefetch(work.p.data() + own + r);
                __builtin_prefetch(work.q.data() + own + r);
            }
        }
    }

    LineTask task(int t, int T, int first, int last) const {
        auto lines = [&](double* v) {
            return Lines{v + layout.lineStart(T - 3), v + layout.lineStart(T - 2), v + layout.lineStart(T - 1),
                         v + layout.lineStart(T),     v + layout.lineStart(T + 1), v + layout.lineStart(T + 2),
                         v + layout.lineStart(T + 3)};
        };
        LineTask task{lines(xOf(t)), lines(yOf(t)), nullptr, nullptr, first, last};
        if (attraction) {
            task.p = work.p.data() + layout.lineStart(T);
            task.q = work.q.data() + layout.lineStart(T);
        }
        return task;
    }

    // Whether row i has an interior node on line T.
    bool interiorOn(int i, int T) const {
        const int c = T - 2 * i;
        return c >= 2 && c <= g.nQsi - 1;
    }

    // Row a-1 on lines up to `upTo` (this sweep's values, from the thread
    // above) and row b+1 on lines up to `downTo` (the sweep before's, from
    // the thread below) into this thread's copy.
    void takeNeighbourRows(Band& band, int s, int upTo, int downTo) const {
        double* x = xOf(band.t);
        double* y = yOf(band.t);
        if (!band.top)
            for (; band.haloAbove < upTo; ++band.haloAbove) {
                const int L = band.haloAbove + 1;
                if (!interiorOn(band.a - 1, L)) continue;
                const double* e = down(band.t) + 2 * L;
                x[layout.lineStart(L) + band.a - 1] = e[0];
                y[layout.lineStart(L) + band.a - 1] = e[1];
            }
        if (!band.bottom && s > 0)
            for (; band.haloBelow < downTo; ++band.haloBelow) {
                const int L = band.haloBelow + 1;
                if (!interiorOn(band.b + 1, L)) continue;
                const double* e = up(band.t + 1) + 2 * L;
                x[layout.lineStart(L) + band.b + 1] = e[0];
                y[layout.lineStart(L) + band.b + 1] = e[1];
            }
    }

    // The band's first and last rows on line T, for the neighbours.
    void giveEdgeRows(const Band& band, int T) const {
        const double* x = xOf(band.t);
        const double* y = yOf(band.t);
        if (!band.top && interiorOn(band.a, T)) {
            double* e = up(band.t) + 2 * T;
            e[0] = x[layout.lineStart(T) + band.a];
            e[1] = y[layout.lineStart(T) + band.a];
        }
        if (!band.bottom && interiorOn(band.b, T)) {
            double* e = down(band.t + 1) + 2 * T;
            e[0] = x[layout.lineStart(T) + band.b];
            e[1] = y[layout.lineStart(T) + band.b];
        }
    }

    // Sweep s over the band; false when the call stops before its end.
    bool sweepBand(Band& band, int s) const {
        const int nQsi = g.nQsi;
        alignas(32) double check[4] = {0.0, 0.0, 0.0, 0.0};
        band.haloAbove = 2 * (band.a - 1) + 1;  // rows a-1 and b+1 have no interior node before
        band.haloBelow = 2 * (band.b + 1) + 1;
        for (int T = 2 * band.a + 2; T <= 2 * band.b + nQsi - 1; ++T) {
            const int first = std::max(band.a, (T - nQsi + 2) >> 1), last = std::min(band.b, (T - 2) >> 1);
            if (first > last) continue;
            if (!waitForNeighbours(band, s, T)) return false;
            takeNeighbourRows(band, s, T - 1, std::min(T + 3, lastLine()));
            prefetch(band, T, first, last);
            line(task(band.t, T, first, last), check);
            giveEdgeRows(band, T);
            pipeline.publish(band.t, progress(s, T));
        }
        pipeline.publish(band.t, progress(s, span() - 1));
        for (double c : check)
            if (c != 0.0) pipeline.fail(s);  // NaN compares unequal to 0
        return true;
    }

    void operator()(int t) const {
        Band band{t, firstRow(t), firstRow(t + 1) - 1, t == 0, t == threads - 1};
        layout.gather(g.x.data(), g.y.data(), xOf(t), yOf(t), band.a - 1, band.b + 1);
        if (attraction && work.pToTake)
            layout.gather(work.pToTake, work.qToTake, work.p.data(), work.q.data(), band.a, band.b);
        pipeline.publish(t, span() - 1);
        for (int s = 0; s < sweeps; ++s)
            if (pipeline.failedSweep() < s || !sweepBand(band, s)) break;
        layout.scatterInterior(xOf(t), yOf(t), g.x.data(), g.y.data(), band.a, band.b);
    }
};

}  // namespace

bool available(VectorUnit unit) {
    switch (unit) {
    case VectorUnit::Best:
    case VectorUnit::None:
    case VectorUnit::Sse2:
        return true;
    case VectorUnit::Avx:
#ifdef TRAMORA_X86
        return __builtin_cpu_supports("avx");
#else
        return false;
#endif
    }
    return false;
}

VectorUnit resolve(VectorUnit unit) {
    if (unit != VectorUnit::Best && available(unit)) return unit;
    return available(VectorUnit::Avx) ? VectorUnit::Avx : VectorUnit::Sse2;
}

int cpusInMask(const cpu_set_t& mask) { return std::max(1, CPU_COUNT(&mask)); }

namespace {

// Tasks ready to run on the machine now, the reading thread included: the
// fourth field of /proc/loadavg, "running/total". 0 when it cannot be read.
int runnableTasks() {
    std::FILE* f = std::fopen("/proc/loadavg", "r");
    if (!f) return 0;
    double a, b, c;
    int running = 0, total = 0;
    const int read = std::fscanf(f, "%lf %lf %lf %d/%d", &a, &b, &c, &running, &total);
    std::fclose(f);
    return read == 5 ? std::max(0, running) : 0;
}

}  // namespace

Cpus currentCpus() {
    Cpus c;
    c.online = int(std::max(1u, std::thread::hardware_concurrency()));
    cpu_set_t mask;
    CPU_ZERO(&mask);
    c.allowed = sched_getaffinity(0, sizeof mask, &mask) == 0 ? cpusInMask(mask) : c.online;
    c.online = std::max(c.online, c.allowed);
    // The kept workers sleep between calls: the reader is the only thread
    // of this process that runs here.
    c.othersRunnable = std::max(0, runnableTasks() - 1);
    return c;
}

int automaticThreads(int nEta, int nQsi, int sweeps, const Cpus& cpus) {
    const long long rows = std::max(0, nEta - 2), nodes = rows * std::max(0, nQsi - 2);
    // A band of rows per thread, and enough node updates per thread to pay
    // for waking it and for its share of the pipeline's fill and drain (the
    // workers are kept between calls, so they are not started anew). Below
    // 100 rows a band is too short: its neighbours wait on it at nearly
    // every line.
    constexpr long long kRowsPerThread = 100, kUpdatesPerThread = 50000;
    const long long allowed = std::max(1, cpus.allowed);
    const long long online = std::max<long long>(allowed, cpus.online);
    // The share of the other work that falls on the allowed CPUs, in whole
    // CPUs: a CPU counts busy only once the share reaches all of it. A
    // thread whose CPU other work visits now and then still gains more than
    // it costs the pipeline: on two of eight CPUs, two threads were 1.2 to
    // 1.8 times as fast as one with up to four other tasks ready, and no
    // surer gain beyond; counting a quarter of a task as a whole CPU took the
    // second thread there at a load of 3.
    const long long busy = std::max(0, cpus.othersRunnable) * allowed / online;
    const long long free = allowed - busy;
    const long long n = std::min({free, (long long)kMostAutomaticThreads, rows / kRowsPerThread,
                                  nodes * std::max(sweeps, 1) / kUpdatesPerThread});
    return int(std::max(1LL, n));
}

Cpus cpusFor(int nEta, int nQsi) {
    const Cpus many{kMostAutomaticThreads, kMostAutomaticThreads, 0};
    return automaticThreads(nEta, nQsi, INT_MAX, many) > 1 ? currentCpus() : Cpus{};
}

// ---------------------------------------------------------------- team

Team::~Team() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    begin_.notify_all();
    for (std::thread& th : workers_) th.join();
}

int Team::grow(int threads) {
    while (int(workers_.size()) < threads - 1) {
        const int index = int(workers_.size());
        try {
            // The round it starts in: it runs in rounds after it.
            workers_.emplace_back([this, index, round = round_] { serve(index, round); });
        } catch (const std::system_error&) {
            break;  // as many as the system would start
        }
    }
    return std::min(threads, int(workers_.size()) + 1);
}

int Team::workers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int(workers_.size());
}

void Team::run(int threads, const std::function<void(int)>& job) {
    const int helpers = std::min(threads - 1, int(workers_.size()));
    if (helpers > 0) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = &job;
            active_ = helpers;
            pending_ = helpers;
            ++round_;
        }
        begin_.notify_all();
    }
    job(0);
    if (helpers > 0) {
        std::unique_lock<std::mutex> lock(mutex_);
        end_.wait(lock, [&] { return pending_ == 0; });
        job_ = nullptr;
    }
}

void Team::serve(int index, unsigned long long seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        begin_.wait(lock, [&] { return stop_ || round_ != seen; });
        if (stop_) return;
        seen = round_;
        if (index >= active_) continue;
        const std::function<void(int)>* job = job_;
        lock.unlock();
        (*job)(index + 1);
        lock.lock();
        if (--pending_ == 0) end_.notify_one();
    }
}

int run(GridData& g, const Layout& layout, Arrays& work, bool attraction, int sweeps, const Options& options,
        Team& team) {
    if (sweeps <= 0) return 0;
    const int rows = g.nEta - 2;
    int threads = options.threads > 0 ? options.threads : automaticThreads(g.nEta, g.nQsi, sweeps, options.cpus);
    threads = team.grow(std::clamp(threads, 1, rows));

    // Every thread's copy of the grid, and room for the rows passed between
    // neighbours, before any thread starts.
    work.bandX.resize(std::size_t(threads - 1));
    work.bandY.resize(std::size_t(threads - 1));
    for (int t = 1; t < threads; ++t) {
        work.bandX[std::size_t(t - 1)].resize(layout.size());
        work.bandY[std::size_t(t - 1)].resize(layout.size());
    }
    const std::size_t stride = (2 * std::size_t(2 * g.nEta + g.nQsi + 1) + 7) & ~std::size_t(7);
    work.exchange.resize(2 * std::size_t(threads - 1) * stride);
    Pipeline pipeline(threads);
    const Worker worker{g, layout, work, attraction, sweeps, threads, lineFunction(options.unit), pipeline, stride};
    team.run(threads, [&worker](int t) { worker(t); });
    if (attraction) work.pToTake = work.qToTake = nullptr;
    return std::min(sweeps, pipeline.failedSweep());
}

}  // namespace tramora::wavefront
