#pragma once

#include <complex>
#include <span>

namespace pitch {

// A real transform of one size and its inverse, planned once for the calling
// thread and kept until the thread ends: FFTW's planner may run on one thread
// at a time, its plans on many.
class RealTransform {
  public:
    static RealTransform& ForThisThread(int size);

    ~RealTransform();
    RealTransform(const RealTransform&) = delete;
    RealTransform& operator=(const RealTransform&) = delete;

    int Size() const { return size_; }
    // The `size` real values the transform reads and the inverse writes.
    std::span<double> Signal() { return {signal_, static_cast<std::size_t>(size_)}; }
    // The size / 2 + 1 bins the transform writes and the inverse reads.
    std::span<std::complex<double>> Spectrum() {
        return {spectrum_, static_cast<std::size_t>(size_ / 2 + 1)};
    }

    void Forward();
    // Unscaled: the signal comes back `size` times larger.
    void Inverse();

  private:
    explicit RealTransform(int size);

    int size_;
    double* signal_;
    std::complex<double>* spectrum_;
    void* forward_;
    void* inverse_;
};

}  // namespace pitch
