#include "analysis/transform_frame.h"

#include <cmath>
#include <span>
#include <utility>

#include "analysis/transform_size.h"
#include "analysis/twiddle_table.h"

namespace analysis {

namespace {

struct SizeTables {
    std::span<const Twiddle> twiddles;
    std::span<const std::int32_t> reversal;
};

// Stores each part straight into its place: building the pair first would send
// both parts through the stack on their way out of the x87 registers.
void Butterfly(const Complex& lo, const Complex& hi, const Twiddle& w, Complex& out) {
    const long double c = w.c;
    const long double s = w.s;
    const long double hiRe = hi.re;
    const long double hiIm = hi.im;
    out.re = static_cast<double>((hiRe * c + lo.re) - hiIm * s);
    out.im = static_cast<double>((hiRe * s + lo.im) + hiIm * c);
}

// Pass f of m, f < m. Output j combines the two inputs that differ from j only in
// bit m - f, with the twiddle of BitReverse(m, f, j) << (m - f). That twiddle
// depends on the top f bits of j alone, so the outputs are visited as 2^f runs
// of consecutive indices that share one twiddle. The top f bits of j, reversed,
// are the low bits of the full m-bit reversal of j.
void InnerPass(std::span<const Complex> in, std::span<Complex> out, const SizeTables& tables, int m,
               int f) {
    const int shift = m - f;
    const std::int32_t runLength = std::int32_t{1} << shift;
    const std::int32_t runs = std::int32_t{1} << f;
    for (std::int32_t run = 0; run < runs; ++run) {
        const std::int32_t first = run << shift;
        const std::int32_t reversedRun = tables.reversal[static_cast<std::size_t>(first)];
        const Twiddle w = tables.twiddles[static_cast<std::size_t>(reversedRun << shift)];
        const Complex* lo = in.data() + static_cast<std::size_t>((run & ~1) << shift);
        const Complex* hi = lo + runLength;
        Complex* target = out.data() + static_cast<std::size_t>(first);
        for (std::int32_t i = 0; i < runLength; ++i) {
            Butterfly(lo[i], hi[i], w, target[i]);
        }
    }
}

// The last pass pairs neighbouring inputs, puts each output at its bit-reversed
// place and divides it by n. n is a power of two, so multiplying by 1/n gives the
// quotient exactly, as dividing would, at a fraction of the cost.
void FinalPass(std::span<const Complex> in, std::span<Complex> out, const SizeTables& tables) {
    const auto n = static_cast<std::int32_t>(in.size());
    const long double reciprocal = 1.0L / n;
    for (std::int32_t j = 0; j < n; ++j) {
        const auto r = static_cast<std::size_t>(tables.reversal[static_cast<std::size_t>(j)]);
        Complex& value = out[r];
        Butterfly(in[static_cast<std::size_t>(j & ~1)], in[static_cast<std::size_t>(j | 1)],
                  tables.twiddles[r], value);
        value.re = static_cast<double>(value.re * reciprocal);
        value.im = static_cast<double>(value.im * reciprocal);
    }
}

}  // namespace

std::int32_t BitReverse(std::int32_t m, std::int32_t f, std::int32_t j) {
    auto v = static_cast<std::uint32_t>(j) >> (m - f);
    std::uint32_t reversed = 0;
    for (std::int32_t bit = 0; bit < f; ++bit) {
        reversed = (reversed << 1) | (v & 1U);
        v >>= 1;
    }
    return static_cast<std::int32_t>(reversed);
}

bool TransformFrame(SpectrumBuffers& buffers, std::int32_t n) {
    const int m = TransformBits(n);
    if (m == 0 || n > buffers.capacity()) {
        return false;
    }
    const auto size = static_cast<std::size_t>(n);
    const SizeTables tables{TwiddleTable(m), ReversalTable(m)};
    std::span<Complex> work(buffers.fftWork.data(), size);
    std::span<Complex> out(buffers.fftOut.data(), size);

    // Each pass reads one buffer and writes the other. Loading into the buffer
    // that makes the second-last pass land in fftWork leaves both buffers as a
    // copy back after every pass would, without the copies.
    const int innerPasses = m - 1;
    std::span<Complex> current = innerPasses % 2 == 0 ? work : out;
    std::span<Complex> other = innerPasses % 2 == 0 ? out : work;
    for (std::size_t i = 0; i < size; ++i) {
        current[i] = {buffers.fftIn[i], 0.0};
    }
    for (int f = 1; f < m; ++f) {
        InnerPass(current, other, tables, m, f);
        std::swap(current, other);
    }
    FinalPass(work, out, tables);

    for (std::size_t k = 0; k < size / 2; ++k) {
        const long double re = out[k].re;
        const long double im = out[k].im;
        buffers.fftAmp[k] = static_cast<double>(std::sqrt(re * re + im * im));
    }
    return true;
}

}  // namespace analysis
