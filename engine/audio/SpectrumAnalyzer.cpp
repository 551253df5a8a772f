/*
 * Turns a block of samples into magnitudes: window, real FFT, then scaling by the window's sum.
 * The constructor prepares the plan, window and buffers that analyse reuses, so one instance can't
 * serve two threads at once.
 */
#include "engine/audio/SpectrumAnalyzer.h"

#include <cmath>
#include <kissfft/kiss_fftr.h>
#include <numbers>

namespace hl {

SpectrumAnalyzer::SpectrumAnalyzer(int bins) : bins_(bins < 1 ? 1 : bins) {
    const int n = blockSize();
    fft_ = kiss_fftr_alloc(n, 0, nullptr, nullptr);
    // Four-term Blackman-Harris.
    window_.resize(size_t(n));
    windowSum_ = 0;
    // At least one bin means n is 2 or more, so this never divides by zero.
    const double k = 2 * std::numbers::pi / (n - 1);
    for (int i = 0; i < n; ++i) {
        double w = 0.35875 - 0.48829 * std::cos(k * i) + 0.14128 * std::cos(2 * k * i) -
                   0.01168 * std::cos(3 * k * i);
        window_[size_t(i)] = float(w);
        windowSum_ += float(w);
    }
    block_.resize(size_t(n));
    // 256 bins give 512 samples and 257 complex outputs; analyse drops the last, at half the
    // sample rate.
    spectrum_.resize(size_t(bins_ + 1) * 2);
}

SpectrumAnalyzer::~SpectrumAnalyzer() { kiss_fftr_free(fft_); }

void SpectrumAnalyzer::analyse(const float* samples, float* out) {
    const int n = blockSize();
    for (int i = 0; i < n; ++i)
        block_[size_t(i)] = samples[i] * window_[size_t(i)];
    auto* bins = reinterpret_cast<kiss_fft_cpx*>(spectrum_.data());
    kiss_fftr(fft_, block_.data(), bins);
    for (int k = 0; k < bins_; ++k)
        out[k] = std::hypot(bins[k].r, bins[k].i) / windowSum_;
}

} // namespace hl
