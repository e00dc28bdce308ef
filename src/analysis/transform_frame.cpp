#include "analysis/transform_frame.h"

#include <cmath>
#include <span>

#include "analysis/transform_size.h"
#include "analysis/twiddle_table.h"

namespace analysis {

namespace {

// Pass f of m combines the two values whose indices differ only in bit m - f;
// the last pass (f = m) combines neighbours. A pass on a block of 2^(m-f+1)
// consecutive values reads nothing outside that block, so once a block fits
// in the first-level cache all of its remaining passes but the last run on it
// before the next block is touched. The passes alternate between fftOut and
// fftWork so that pass m-1 lands in fftWork; the last pass then reads fftWork
// and writes fftOut. Outputs and rounding are those of running the passes one
// after the other over the whole frame: only the order of independent outputs
// changes.

// Blocks of this many values (8 KB in each buffer) are taken through their
// remaining passes in one go.
constexpr std::int32_t kBlockValues = 512;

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

class Transform {
  public:
    Transform(SpectrumBuffers& buffers, int m)
        : m_(m),
          n_(std::int32_t{1} << m),
          twiddles_(TwiddleTable(m).data()),
          reversal_(ReversalTable(m).data()),
          in_(buffers.fftIn.data()),
          work_(buffers.fftWork.data()),
          out_(buffers.fftOut.data()),
          amp_(buffers.fftAmp.data()),
          reciprocal_(1.0 / n_) {}

    void Run() {
        if (m_ == 1) {
            work_[0] = {in_[0], 0.0};
            work_[1] = {in_[1], 0.0};
        } else {
            FirstPass();
        }
        if (m_ >= 3) {
            Descend(2, 0);
            Descend(2, n_ / 2);
        }
        LastPass();
    }

  private:
    // The buffer pass f writes; pass f + 1 reads it.
    Complex* Target(int f) const { return (m_ - 1 - f) % 2 == 0 ? work_ : out_; }

    // Pass 1 reads the real frame straight from fftIn. Its imaginary inputs
    // are +0, so the products with them are the same two zeros for every
    // output of a twiddle and are formed once.
    void FirstPass() {
        const std::int32_t half = n_ / 2;
        Complex* target = Target(1);
        for (const std::int32_t k : {0, half}) {
            const Twiddle w = twiddles_[k];
            const long double c = w.c;
            const long double s = w.s;
            const long double zeroTimesC = 0.0L * c;
            const long double zeroTimesS = 0.0L * s;
            Complex* outputs = target + k;
            for (std::int32_t i = 0; i < half; ++i) {
                const long double hiRe = in_[i + half];
                outputs[i].re = static_cast<double>((hiRe * c + in_[i]) - zeroTimesS);
                outputs[i].im = static_cast<double>((hiRe * s + 0.0L) + zeroTimesC);
            }
        }
    }

    // Passes f ... m-1 on the block of 2^(m-f+1) values at `start`, which
    // pass f - 1 has finished.
    void Descend(int f, std::int32_t start) {
        const std::int32_t length = std::int32_t{1} << (m_ - f + 1);
        if (length <= kBlockValues) {
            for (int pass = f; pass < m_; ++pass) {
                Pass(pass, start, length);
            }
            return;
        }
        Pass(f, start, length);
        Descend(f + 1, start);
        Descend(f + 1, start + length / 2);
    }

    // Pass f over the values start ... start + length - 1. Within each block of
    // 2^(m-f+1) values the low half of the outputs shares one twiddle and the
    // high half another, k and k + n/2.
    void Pass(int f, std::int32_t start, std::int32_t length) {
        const int shift = m_ - f;
        const std::int32_t half = std::int32_t{1} << shift;
        const Complex* source = Target(f - 1);
        Complex* target = Target(f);
        for (std::int32_t block = start; block < start + length; block += 2 * half) {
            const std::int32_t k = reversal_[block] << shift;
            const Complex* lo = source + block;
            const Complex* hi = lo + half;
            for (const std::int32_t first : {block, block + half}) {
                const Twiddle w = twiddles_[first == block ? k : k + n_ / 2];
                Complex* outputs = target + first;
                for (std::int32_t i = 0; i < half; ++i) {
                    Butterfly(lo[i], hi[i], w, outputs[i]);
                }
            }
        }
    }

    // Output j of the last pass goes to bin r = BitReverse(m, m, j) and uses
    // the twiddle of r. The four outputs of the group of four values at 4g go to
    // bins r, r + n/2, r + n/4 and r + 3n/4, where r < n/4 is the reversal of 4g.
    // Visiting the groups in the order of r makes the writes and the twiddle
    // reads run through memory in order, and each group is one cache line.
    void LastPass() {
        if (m_ == 1) {
            FinalPair(work_[0], work_[1], 0, 1);
            amp_[0] = Magnitude(out_[0]);
            return;
        }
        const std::int32_t quarter = n_ / 4;
        for (std::int32_t r = 0; r < quarter; ++r) {
            const Complex* values = work_ + reversal_[r];
            FinalPair(values[0], values[1], r, r + 2 * quarter);
            FinalPair(values[2], values[3], r + quarter, r + 3 * quarter);
            amp_[r] = Magnitude(out_[r]);
            amp_[r + quarter] = Magnitude(out_[r + quarter]);
        }
    }

    // The last pass for one pair, whose outputs go to bins rLow and rHigh,
    // each divided by n once it is stored. n is a power of two, so the product
    // with 1/n is the exact quotient, rounded only where it falls below the
    // normal doubles; the double product rounds it there exactly as the
    // extended one stored as double would.
    void FinalPair(const Complex& lo, const Complex& hi, std::int32_t rLow, std::int32_t rHigh) {
        for (const std::int32_t r : {rLow, rHigh}) {
            Complex& value = out_[r];
            Butterfly(lo, hi, twiddles_[r], value);
            value.re *= reciprocal_;
            value.im *= reciprocal_;
        }
    }

    static double Magnitude(const Complex& value) {
        const long double re = value.re;
        const long double im = value.im;
        return static_cast<double>(std::sqrt(re * re + im * im));
    }

    const int m_;
    const std::int32_t n_;
    const Twiddle* const twiddles_;
    const std::int32_t* const reversal_;
    const double* const in_;
    Complex* const work_;
    Complex* const out_;
    double* const amp_;
    const double reciprocal_;
};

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
    if (m == 0 || n > buffers.Capacity()) {
        return false;
    }
    Transform(buffers, m).Run();
    return true;
}

}  // namespace analysis
