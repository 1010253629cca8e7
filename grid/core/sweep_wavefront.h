// The sweep kernel: many rows, and on several threads several sweeps, in
// flight at once, each node computed exactly as the plain node-by-node
// update computes it.
//
// In the row-by-row order node (i, j) needs row i-1 up to column j+1 and
// row i up to column j-1. Giving node (i, j) of sweep s the step
// 2i + j + 4s orders every pair of neighbours exactly as the row-by-row
// order of the sweeps does, and two nodes of the same step never touch each
// other. The nodes of one diagonal line T = 2i + j of one sweep are
// therefore independent: they are computed side by side in vector
// registers, lines one after another.
//
// The grid is held by diagonal lines for the length of a call, so that the
// nodes of consecutive rows on one line, and each of their neighbours, are
// contiguous in memory:
//     (i, j-1), (i-1, j+1)  on line T-1      (i, j+1), (i+1, j-1) on line T+1
//     (i-1, j)              on line T-2      (i+1, j)             on line T+2
//     (i-1, j-1)            on line T-3      (i+1, j+1)           on line T+3
//
// Threads own bands of rows and run down the lines of sweep after sweep; a
// thread waits only where the thread above has not yet finished line T-1 of
// the same sweep, or the thread below line T+3 of the sweep before.
#pragma once

#include <sched.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "grid/core/grid.h"

namespace tramora {

// The vector registers that hold the nodes of one line.
enum class VectorUnit {
    Best,  // the widest this processor offers
    None,  // one node at a time
    Sse2,  // two nodes (the generic two-lane path off x86)
    Avx,   // four nodes
};

namespace wavefront {

// Whether this processor can run `unit` (Best and None always).
bool available(VectorUnit unit);
// Best resolved to the unit it stands for; an unavailable unit falls back
// to the widest available.
VectorUnit resolve(VectorUnit unit);

// What the automatic thread count is chosen from.
struct Cpus {
    int allowed = 1;  // CPUs the process may run on (its affinity mask)
    int online = 1;   // CPUs of the machine
    int othersRunnable = 0;  // threads of other work that are ready to run now
};

// The CPUs that an affinity mask names (at least 1: an empty mask is read as
// the calling thread's own CPU).
int cpusInMask(const cpu_set_t& mask);
// The CPUs this process may run on now, and the other work ready to run on
// the machine (none where the system does not tell).
Cpus currentCpus();
// currentCpus() for a grid with rows for two threads at least, else one CPU:
// the reading (a system call and a file) is skipped where it cannot matter.
Cpus cpusFor(int nEta, int nQsi);

// Most threads a call uses by itself: beyond this the pipeline's fill and
// drain and its waits for the slowest band cost more than the bands gain.
constexpr int kMostAutomaticThreads = 4;

// The thread count a call of `sweeps` sweeps on a grid of these counts uses
// when none is asked for: one thread per band of at least 100 interior rows
// with enough node updates to pay for its wake-up, no more than the CPUs the
// process may run on that other work leaves free (other work is taken as
// spread evenly over the machine's CPUs, and its share of the allowed ones
// counted in whole CPUs, the fraction left over), and at most
// kMostAutomaticThreads.
// One thread where any of these allows no more.
int automaticThreads(int nEta, int nQsi, int sweeps, const Cpus& cpus);

// Where node (i, j) of an nEta x nQsi grid lives when stored by diagonal
// lines T = 2i + j, rows increasing along a line. Each line starts where
// row i falls on element i modulo 8: a row has the same place in its cache
// line on every line, so a band of rows touches as few cache lines as its
// height allows.
class Layout {
public:
    void build(int nEta, int nQsi);
    int nEta() const { return nEta_; }
    int nQsi() const { return nQsi_; }
    std::size_t size() const { return size_; }
    std::size_t at(int i, int j) const { return std::size_t(base_[std::size_t(2 * i + j)] + i); }
    // Node (i, T - 2i) of line T at lineStart(T)[i].
    std::ptrdiff_t lineStart(int T) const { return base_[std::size_t(T)]; }

    // Rows first..last of two grid arrays (GridArray::index layout) into
    // two diagonal arrays, and back (interior columns only on the way back).
    void gather(const double* gridA, const double* gridB, double* diagonalA, double* diagonalB, int first,
                int last) const;
    void scatterInterior(const double* diagonalA, const double* diagonalB, double* gridA, double* gridB, int first,
                         int last) const;

private:
    int nEta_ = 0, nQsi_ = 0;
    std::size_t size_ = 0;
    std::vector<std::ptrdiff_t> base_;
};

// Allocates on cache-line boundaries.
template <class T>
struct CacheLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlign{64};
    CacheLineAllocator() = default;
    template <class U>
    CacheLineAllocator(const CacheLineAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlign)); }
    void deallocate(T* p, std::size_t) { ::operator delete(p, kAlign); }
    template <class U>
    bool operator==(const CacheLineAllocator<U>&) const { return true; }
};

using DiagonalArray = std::vector<double, CacheLineAllocator<double>>;

// The grid and the attraction terms by diagonal lines. Each thread sweeps
// its band of rows in its own copy of the grid (the first thread in x and
// y), with the row next to the band on either side kept up to date from
// the neighbours through `exchange`: that row of consecutive lines lies in
// a few cache lines there, where in the grid each line's would be in a
// cache line of its own, shared with the thread that writes it.
struct Arrays {
    DiagonalArray x, y, p, q;
    // P and Q in the grid arrays' layout, still to be taken into p and q:
    // each thread of the next call takes its own band's rows.
    const double* pToTake = nullptr;
    const double* qToTake = nullptr;
    std::vector<DiagonalArray> bandX, bandY;  // threads 1, 2, ...
    DiagonalArray exchange;
};

struct Options {
    int threads = 0;  // 0: automaticThreads() for `cpus`
    VectorUnit unit = VectorUnit::Best;
    Cpus cpus;        // read once per block (SweepBlock::start), not at every call
};

// Worker threads kept from call to call. They are started as a call first
// needs them and sleep on a condition variable between calls; the
// destructor wakes and joins them.
class Team {
public:
    Team() = default;
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;
    ~Team();

    // Starts workers until `threads` - 1 of them are running, as far as the
    // system lets it; returns the thread count a job can use, the calling
    // thread included (1 ..`threads`).
    int grow(int threads);
    // Runs job(0) on the calling thread and job(t), t = 1..threads-1, on
    // the workers (threads <= grow(threads)); returns when all have ended.
    // The job must not throw.
    void run(int threads, const std::function<void(int)>& job);
    // Workers running.
    int workers() const;

private:
    void serve(int index, unsigned long long seen);

    mutable std::mutex mutex_;
    std::condition_variable begin_, end_;
    std::vector<std::thread> workers_;
    const std::function<void(int)>* job_ = nullptr;
    unsigned long long round_ = 0;  // grows by one for each run
    int active_ = 0;                // workers 0..active_-1 take part in this round
    int pending_ = 0;               // of those, the ones not yet done
    bool stop_ = false;
};

// Runs up to `sweeps` sweeps over g in place (P and Q from work.p/q when
// `attraction`). Every sweep up to the first one in which some node's
// coordinate came out infinite or NaN is completed; returns the number of
// sweeps before that one (`sweeps` when none). Sweeps after it are not
// run. The threads after the first are the team's workers. Each thread
// takes its band of rows into the diagonal layout at the start and writes
// them back into g before the call returns.
int run(GridData& g, const Layout& layout, Arrays& work, bool attraction, int sweeps, const Options& options,
        Team& team);

}  // namespace wavefront
}  // namespace tramora
