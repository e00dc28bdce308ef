#include "analysis/fast_transform.h"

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

using Pair = double __attribute__((vector_size(16)));

Pair Load(const double* from) {
    Pair value;
    std::memcpy(&value, from, sizeof value);
    return value;
}

void Store(double* to, Pair value) {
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

// The first stage joins neighbours with the twiddle 1 on real inputs.
void FirstStage(std::int32_t n, double* re, double* im) {
    for (std::int32_t i = 0; i < n; i += 2) {
        const double a = re[i];
        const double b = re[i + 1];
        re[i] = a + b;
        re[i + 1] = a - b;
        im[i] = 0.0;
        im[i + 1] = 0.0;
    }
}

void Stage(std::int32_t n, std::int32_t span, const double* cosines, const double* sines,
           double* re, double* im) {
    for (std::int32_t block = 0; block < n; block += 2 * span) {
        double* aRe = re + block;
        double* aIm = im + block;
        double* bRe = aRe + span;
        double* bIm = aIm + span;
        for (std::int32_t j = 0; j < span; j += 2) {
            const Pair c = Load(cosines + span + j);
            const Pair s = Load(sines + span + j);
            const Pair xRe = Load(bRe + j);
            const Pair xIm = Load(bIm + j);
            const Pair tRe = xRe * c - xIm * s;
            const Pair tIm = xRe * s + xIm * c;
            const Pair yRe = Load(aRe + j);
            const Pair yIm = Load(aIm + j);
            Store(aRe + j, yRe + tRe);
            Store(aIm + j, yIm + tIm);
            Store(bRe + j, yRe - tRe);
            Store(bIm + j, yIm - tIm);
        }
    }
}

}  // namespace

void FastTransform(int bits, double* re, double* im) {
    const std::int32_t n = std::int32_t{1} << bits;
    FirstStage(n, re, im);
    const double* cosines = StageCosines(bits);
    const double* sines = StageSines(bits);
    for (std::int32_t span = 2; span < n; span *= 2) {
        Stage(n, span, cosines, sines, re, im);
    }
}

}  // namespace analysis
