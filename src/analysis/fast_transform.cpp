#include "analysis/fast_transform.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <span>
#include <vector>

#include "analysis/per_size_table.h"
#include "analysis/twiddle_table.h"

// The bound of docs/fast_path.md holds only for operations rounded once each to
// double, to nearest.
#if defined(__FAST_MATH__) || FLT_EVAL_METHOD != 0 || defined(__FP_FAST_FMA)
#error "the certified transform needs IEEE double arithmetic without contraction"
#endif

namespace analysis {

namespace {

// Two or four doubles, one butterfly in each lane; every lane operation is the
// double operation of a scalar butterfly, rounded the same way.
using Pair = double __attribute__((vector_size(16)));
using Quad = double __attribute__((vector_size(32)));

// By reference, so that no vector crosses a call in registers whose width the
// default target does not know.
template <typename Lanes>
[[gnu::always_inline]] inline void Load(Lanes& value, const double* from) {
    std::memcpy(&value, from, sizeof value);
}

template <typename Lanes>
[[gnu::always_inline]] inline void Store(double* to, const Lanes& value) {
    std::memcpy(to, &value, sizeof value);
}

// The twiddles of each stage side by side: for the stage whose butterflies join
// values `span` apart, entries span ... 2 span - 1 hold the twiddles of offsets
// 0 ... span - 1 in the block, w = e^(2 pi i offset / (2 span)), which is entry
// offset * n / (2 span) of the exact transform's table.
template <bool sine>
std::vector<double> BuildStageTwiddles(int bits) {
    const std::int32_t n = std::int32_t{1} << bits;
    const std::span<const Twiddle> twiddles = TwiddleTable(bits);
    std::vector<double> stages(static_cast<std::size_t>(n));
    for (std::int32_t span = 1; span < n; span *= 2) {
        for (std::int32_t offset = 0; offset < span; ++offset) {
            const Twiddle& w = twiddles[static_cast<std::size_t>(offset * (n / (2 * span)))];
            stages[static_cast<std::size_t>(span + offset)] = sine ? w.s : w.c;
        }
    }
    return stages;
}

const double* StageCosines(int bits) {
    static PerSizeTable<double> tables(BuildStageTwiddles<false>);
    return tables.Of(bits).data();
}

const double* StageSines(int bits) {
    static PerSizeTable<double> tables(BuildStageTwiddles<true>);
    return tables.Of(bits).data();
}

// The first two stages on real inputs: the first joins neighbours with the
// twiddle 1, the second pairs two apart with the twiddles 1 and i. Those are
// taken exactly (the table's cos(pi / 2) is 6e-17, not 0), which keeps the
// twiddle error within its bound and makes every product exact, so only the
// sums round.
void FirstStages(std::int32_t n, double* re, double* im) {
    if (n == 2) {
        const double a = re[0];
        const double b = re[1];
        re[0] = a + b;
        re[1] = a - b;
        im[0] = 0.0;
        im[1] = 0.0;
        return;
    }
    for (std::int32_t i = 0; i < n; i += 4) {
        const double sum01 = re[i] + re[i + 1];
        const double difference01 = re[i] - re[i + 1];
        const double sum23 = re[i + 2] + re[i + 3];
        const double difference23 = re[i + 2] - re[i + 3];
        // (sum01, 0) -+ (sum23, 0) and (difference01, 0) -+ i (difference23, 0).
        re[i] = sum01 + sum23;
        im[i] = 0.0;
        re[i + 2] = sum01 - sum23;
        im[i + 2] = 0.0;
        re[i + 1] = difference01;
        im[i + 1] = difference23;
        re[i + 3] = difference01;
        im[i + 3] = -difference23;
    }
}

// `Lanes` butterflies side by side: a + w b into a, a - w b into b.
template <typename Lanes>
[[gnu::always_inline]] inline void Butterflies(Lanes& aRe, Lanes& aIm, Lanes& bRe, Lanes& bIm,
                                               const double* cosines, const double* sines) {
    Lanes c;
    Lanes s;
    Load(c, cosines);
    Load(s, sines);
    const Lanes tRe = bRe * c - bIm * s;
    const Lanes tIm = bRe * s + bIm * c;
    bRe = aRe - tRe;
    bIm = aIm - tIm;
    aRe = aRe + tRe;
    aIm = aIm + tIm;
}

template <typename Lanes>
constexpr std::int32_t kLanes = static_cast<std::int32_t>(sizeof(Lanes) / sizeof(double));

// How many butterflies of each block of a stage of `span` the first `outputs`
// bins depend on. A bin k < outputs is the first output of the last stage's
// butterfly at offset k; going back stage by stage, a butterfly at offset j of
// a block is needed exactly when j < outputs, so a stage whose span reaches
// `outputs` needs only its first `outputs` offsets, and any other stage all of
// them. The count is rounded up to whole vectors.
template <typename Lanes>
std::int32_t NeededOffsets(std::int32_t span, std::int32_t outputs) {
    const std::int32_t whole = (outputs + kLanes<Lanes> - 1) / kLanes<Lanes> * kLanes<Lanes>;
    return std::min(span, whole);
}

// The stage whose butterflies join values `span` apart, `Lanes` butterflies at
// a time, for the first `outputs` bins; span must be a multiple of the lane
// count.
template <typename Lanes>
[[gnu::always_inline]] inline void Stage(std::int32_t n, std::int32_t span, std::int32_t outputs,
                                         const double* cosines, const double* sines, double* re,
                                         double* im) {
    const std::int32_t offsets = NeededOffsets<Lanes>(span, outputs);
    for (std::int32_t block = 0; block < n; block += 2 * span) {
        for (std::int32_t j = block; j < block + offsets; j += kLanes<Lanes>) {
            Lanes aRe;
            Lanes aIm;
            Lanes bRe;
            Lanes bIm;
            Load(aRe, re + j);
            Load(aIm, im + j);
            Load(bRe, re + j + span);
            Load(bIm, im + j + span);
            Butterflies(aRe, aIm, bRe, bIm, cosines + span + (j - block),
                        sines + span + (j - block));
            Store(re + j, aRe);
            Store(im + j, aIm);
            Store(re + j + span, bRe);
            Store(im + j + span, bIm);
        }
    }
}

// The stages of spans `span` and 2 span in one sweep through memory: each
// group of four values a, b, c, d, span apart, goes through the butterflies
// (a, b) and (c, d) of the first stage, then (a, c) and (b, d) of the second.
// These are the butterflies the two stages compute one after the other, on the
// same operands: only the order of independent butterflies changes, and with
// it nothing of the result. The groups at offsets from NeededOffsets of the
// first stage on are left out: none of the first `outputs` bins depends on them.
template <typename Lanes>
[[gnu::always_inline]] inline void TwoStages(std::int32_t n, std::int32_t span,
                                             std::int32_t outputs, const double* cosines,
                                             const double* sines, double* re, double* im) {
    const std::int32_t offsets = NeededOffsets<Lanes>(span, outputs);
    const double* firstCosines = cosines + span;
    const double* firstSines = sines + span;
    const double* secondCosines = cosines + 2 * span;
    const double* secondSines = sines + 2 * span;
    for (std::int32_t block = 0; block < n; block += 4 * span) {
        double* aRe = re + block;
        double* aIm = im + block;
        for (std::int32_t j = 0; j < offsets; j += kLanes<Lanes>) {
            Lanes a0;
            Lanes a1;
            Lanes b0;
            Lanes b1;
            Lanes c0;
            Lanes c1;
            Lanes d0;
            Lanes d1;
            Load(a0, aRe + j);
            Load(a1, aIm + j);
            Load(b0, aRe + j + span);
            Load(b1, aIm + j + span);
            Load(c0, aRe + j + 2 * span);
            Load(c1, aIm + j + 2 * span);
            Load(d0, aRe + j + 3 * span);
            Load(d1, aIm + j + 3 * span);
            Butterflies(a0, a1, b0, b1, firstCosines + j, firstSines + j);
            Butterflies(c0, c1, d0, d1, firstCosines + j, firstSines + j);
            Butterflies(a0, a1, c0, c1, secondCosines + j, secondSines + j);
            Butterflies(b0, b1, d0, d1, secondCosines + span + j, secondSines + span + j);
            Store(aRe + j, a0);
            Store(aIm + j, a1);
            Store(aRe + j + span, b0);
            Store(aIm + j + span, b1);
            Store(aRe + j + 2 * span, c0);
            Store(aIm + j + 2 * span, c1);
            Store(aRe + j + 3 * span, d0);
            Store(aIm + j + 3 * span, d1);
        }
    }
}

// The stages from span 4 on, two at a time while two are left.
template <typename Lanes>
[[gnu::always_inline]] inline void StagesFromSpanFour(std::int32_t n, std::int32_t outputs,
                                                      const double* cosines, const double* sines,
                                                      double* re, double* im) {
    std::int32_t span = 4;
    for (; 4 * span <= n; span *= 4) {
        TwoStages<Lanes>(n, span, outputs, cosines, sines, re, im);
    }
    if (span < n) {
        Stage<Lanes>(n, span, outputs, cosines, sines, re, im);
    }
}

void LaterStages(std::int32_t n, std::int32_t outputs, const double* cosines, const double* sines,
                 double* re, double* im) {
    StagesFromSpanFour<Pair>(n, outputs, cosines, sines, re, im);
}

// The same stages on four lanes where the processor has them. AVX2 is asked for
// alone, without fused multiply-adds, so every lane still rounds each product
// and each sum.
[[gnu::target("avx2")]] void LaterStagesFourLanes(std::int32_t n, std::int32_t outputs,
                                                  const double* cosines, const double* sines,
                                                  double* re, double* im) {
    StagesFromSpanFour<Quad>(n, outputs, cosines, sines, re, im);
}

}  // namespace

LaneWidth WidestLanes() {
    static const LaneWidth widest =
        __builtin_cpu_supports("avx2") != 0 ? LaneWidth::Four : LaneWidth::Two;
    return widest;
}

void FastTransform(int bits, double* re, double* im, std::int32_t outputs, LaneWidth lanes) {
    const std::int32_t n = std::int32_t{1} << bits;
    FirstStages(n, re, im);
    const double* cosines = StageCosines(bits);
    const double* sines = StageSines(bits);
    if (lanes == LaneWidth::Four) {
        LaterStagesFourLanes(n, outputs, cosines, sines, re, im);
    } else {
        LaterStages(n, outputs, cosines, sines, re, im);
    }
}

}  // namespace analysis
