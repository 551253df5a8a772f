#pragma once
#include <vector>

struct kiss_fftr_state;

namespace hl {

// Magnitude spectrum of a block of samples: Blackman-Harris window, then a real FFT (kissfft) of
// twice the bin count. Bin k covers k × sampleRate / (2 × bins) Hz. Values are scaled so a sine of
// amplitude A centred on a bin reads A / 2 there. Buffers are made once, so analysing allocates nothing.
class SpectrumAnalyzer {
public:
    explicit SpectrumAnalyzer(int bins = 256);
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
    SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

    int bins() const { return bins_; }
    int blockSize() const { return 2 * bins_; }
    // `samples` holds blockSize() values, oldest first; `out` receives bins() magnitudes.
    void analyse(const float* samples, float* out);

private:
    int bins_;
    kiss_fftr_state* fft_ = nullptr;
    std::vector<float> window_;
    std::vector<float> block_;
    std::vector<float> spectrum_; // interleaved re, im: bins + 1 pairs
    float windowSum_ = 1;
};

} // namespace hl
