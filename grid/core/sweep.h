// Gauss-Seidel sweeps of the elliptic grid equations with exponential line and
// point attraction, and the initial interior of a grid read as a contour.
#pragma once

#include <memory>
#include <vector>

#include "grid/core/grid.h"
#include "grid/core/sweep_wavefront.h"

namespace tramora {

enum class SweepOutcome {
    Completed,  // the sweep ran over every interior node
    MathError,  // an exponential overflowed or a coordinate became infinite or
                // NaN: the caller runs mathErrorAbort(); the grid's contents
                // are then of no further use
};

// Initial interior of a contour grid, rows i = 2..nEta-1, j = 2..nQsi-1.
// linkBoundary: x interpolated along each eta line between its ends on qsi
// lines 1 and nQsi, y along each qsi line between eta lines 1 and nEta.
// Otherwise every interior node sits at the centroid of the boundary sums.
void initialInterior(GridData& g, bool linkBoundary);

// The generation start: default attraction parameters, attraction off.
// Returns the block length of the first block (32).
int generationStart(const GridData& g, Attraction& a);

constexpr int kFirstBlockSweeps = 32;    // the first block of a data set
constexpr int kLaterBlockSweeps = 100;   // every block after a first "Yes"

// Whether a progress picture follows the sweep that brought the count to
// `sweepCount`: after sweeps 1 to 5 and every fourth up to 32.
inline bool showsProgressPicture(int sweepCount) {
    return sweepCount >= 1 && sweepCount <= 32 && (sweepCount <= 5 || sweepCount % 4 == 0);
}

// After a math error: all four arrays zeroed, the saved grid forgotten,
// attraction off. Counts, sweep count and parameters stay.
void mathErrorAbort(GridData& g, Attraction& a);

// One sweep block. A block of n sweeps runs as
//     block.start(grid, attraction);
//     for (int k = 0; k < n; ++k)
//         if (block.sweep(grid) == SweepOutcome::MathError) { mathErrorAbort(...); ... }
// with the progress picture after the sweeps showsProgressPicture() names,
// or, between pictures, several sweeps in one call with sweeps().
//
// P and Q depend only on the node's indices and on the parameters, so they
// are built once here and reused by every sweep. The sweeps themselves run
// in the wavefront kernel (sweep_wavefront.h): each node's arithmetic is
// exactly the plain in-place update, in the same order of operations, so the
// results are bit for bit those of the plain node-by-node loop, whatever the
// thread count and vector unit.
class SweepBlock {
public:
    SweepBlock() = default;
    SweepBlock(const GridData& g, const Attraction& a) { start(g, a); }

    // Prepares a block for the grid's counts (3..500, else
    // std::invalid_argument) and the parameters, reusing the memory of an
    // earlier block.
    void start(const GridData& g, const Attraction& a);

    // One sweep over the interior nodes; on completion g.sweepCount grows by
    // one. The counts must be those the block was started for
    // (std::invalid_argument otherwise).
    SweepOutcome sweep(GridData& g) { return sweeps(g, 1); }

    // n sweeps (n >= 0) in one call, several in flight at once on several
    // threads. g.sweepCount grows by one for each sweep completed; on
    // MathError it counts the sweeps before the one that met the error, as
    // n calls of sweep() would. Every call copies the grid into the kernel's
    // layout and back, each thread its own band of rows; g holds every
    // sweep's result when the call returns. The threads after the first are
    // the block's own workers, started by the first call that needs them
    // and asleep between calls until the block is destroyed: between two
    // progress pictures one call of sweeps(n) is still several times faster
    // than n calls of sweep().
    SweepOutcome sweeps(GridData& g, int n);

    // Threads a call uses: 0 (the default) picks by the amount of work and
    // the CPUs the process may run on (wavefront::automaticThreads); a grid
    // gives each thread one row at least.
    void setThreads(int threads) { options_.threads = threads < 0 ? 0 : threads; }
    int threads() const { return options_.threads; }
    // The CPUs start() found for the automatic count (one CPU for a grid too
    // small for two threads).
    const wavefront::Cpus& cpus() const { return options_.cpus; }
    // Worker threads the block keeps (0 before any call wanted one).
    int workers() const { return team_ ? team_->workers() : 0; }
    // The vector registers the nodes are computed in (Best by default).
    void setVectorUnit(VectorUnit unit) { options_.unit = unit; }
    VectorUnit vectorUnit() const { return wavefront::resolve(options_.unit); }

    bool attraction() const { return attraction_; }
    // P and Q of interior node (i, j) (0 without attraction).
    double p(int i, int j) const;
    double q(int i, int j) const;

private:
    void buildAttraction(const Attraction& a);

    int nEta_ = 0;
    int nQsi_ = 0;
    bool attraction_ = false;
    bool attractionFailed_ = false;  // some P or Q is not finite
    std::vector<double> p_, q_;      // laid out as the grid arrays
    std::vector<double> exps_;       // the point elements' exponentials
    wavefront::Layout layout_;
    wavefront::Arrays work_;         // grid, P and Q by diagonal lines
    wavefront::Options options_;
    std::unique_ptr<wavefront::Team> team_;  // the worker threads, once a call wants them
};

}  // namespace tramora
