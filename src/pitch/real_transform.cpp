/*
 * Keeps one pair of FFTW plans and its two buffers per transform size and thread, made on the
 * first request and found again afterwards. Both plans are bound to those buffers, so a caller
 * fills Signal() and runs Forward(), or fills Spectrum() and runs Inverse(). What the threads
 * share is the lock around the planner.
 */
#include "pitch/real_transform.h"

#include <fftw3.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace pitch {

namespace {

std::mutex& PlannerLock() {
    static std::mutex lock;
    return lock;
}

fftw_complex* AsFftw(std::complex<double>* values) {
    return reinterpret_cast<fftw_complex*>(values);
}

}  // namespace

RealTransform& RealTransform::ForThisThread(int size) {
    thread_local std::vector<std::unique_ptr<RealTransform>> planned;
    const auto found = std::find_if(planned.begin(), planned.end(), [size](const auto& transform) {
        return transform->size_ == size;
    });
    if (found != planned.end()) {
        return **found;
    }
    // Held by pointer, so references handed out earlier stay valid when the vector grows.
    planned.push_back(std::unique_ptr<RealTransform>(new RealTransform(size)));
    return *planned.back();
}

RealTransform::RealTransform(int size)
    : size_(size),
      signal_(fftw_alloc_real(static_cast<std::size_t>(size))),
      spectrum_(reinterpret_cast<std::complex<double>*>(
          fftw_alloc_complex(static_cast<std::size_t>(size / 2 + 1)))),
      forward_(nullptr),
      inverse_(nullptr) {
    if (signal_ == nullptr || spectrum_ == nullptr) {
        fftw_free(signal_);
        fftw_free(spectrum_);
        throw std::bad_alloc();
    }
    // Estimated rather than measured plans: the same sound gives the same
    // figures on every run and every machine.
    const std::lock_guard<std::mutex> planning(PlannerLock());
    forward_ = fftw_plan_dft_r2c_1d(size, signal_, AsFftw(spectrum_), FFTW_ESTIMATE);
    inverse_ = fftw_plan_dft_c2r_1d(size, AsFftw(spectrum_), signal_, FFTW_ESTIMATE);
}

RealTransform::~RealTransform() {
    {
        // Destroying a plan touches the planner's shared state as making one does, so it takes the
        // same lock.
        const std::lock_guard<std::mutex> planning(PlannerLock());
        fftw_destroy_plan(static_cast<fftw_plan>(forward_));
        fftw_destroy_plan(static_cast<fftw_plan>(inverse_));
    }
    fftw_free(signal_);
    fftw_free(spectrum_);
}

void RealTransform::Forward() {
    fftw_execute(static_cast<fftw_plan>(forward_));
}

// FFTW's complex-to-real transform may overwrite its input, so Spectrum() must be filled again
// before another inverse.
void RealTransform::Inverse() {
    fftw_execute(static_cast<fftw_plan>(inverse_));
}

}  // namespace pitch
