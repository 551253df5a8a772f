#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

using namespace hl;
using nlohmann::json;

namespace {

constexpr int kRate = 44100;

// The 16-bit stereo samples of a WAV the game wrote, interleaved; empty if it is not one.
std::vector<int16_t> read_stereo_wav(const std::string& bytes) {
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};
    std::vector<int16_t> s((bytes.size() - 44) / 2);
    std::memcpy(s.data(), bytes.data() + 44, s.size() * 2);
    return s;
}

// RMS of one channel (0 left, 1 right) from `from` seconds for `length` seconds.
double rms(const std::vector<int16_t>& s, int channel, double from, double length) {
    const size_t a = size_t(from * kRate), b = std::min(s.size() / 2, size_t((from + length) * kRate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(s[2 * i + channel]) * s[2 * i + channel];
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

// How much louder one channel gets than the other at its best quarter second between `from` and
// `to`: the moment a passing vehicle is beside the camera.
double loudest_lead(const std::vector<int16_t>& s, int louder, double from, double to) {
    double best = 0;
    for (double t = from; t + 0.25 <= to; t += 0.05) {
        const double quieter = rms(s, 1 - louder, t, 0.25);
        if (quieter > 0) best = std::max(best, rms(s, louder, t, 0.25) / quieter);
    }
    return best;
}

} // namespace

// The game's own mix captured in memory: a vehicle passing on the left is louder on the left and
// one on the right on the right; the loudest moment (the shockwave blowing up four vehicles at
// once over the gun and the music) stays under full scale.
TEST(SoundE2E, placedSoundsPanAndTheLoudestMomentDoesNotClip) {
    test::TempDir dir;
    const std::string d = dir.path().string();
    test::writeFile(dir / "record.json", R"({"isEmpUnlocked": true})");
    ASSERT_EQ(std::system((std::string(HL_BINARY) + " save encode " + d + "/record.json " + d + "/MySaveData.dat").c_str()),
              0);
    test::writeFile(dir / "s.txt", "1 click buttonPlay\n6 spawn LTV 0 10\n10 spawn LTV 4 10\n"
                                   "13 spawn LTV bike 25\n13 spawn LTV 1 26\n13 spawn LTV 3 27\n13 spawn HTV 4 30\n"
                                   "13 mouse down 640 430\n13.4 key down Q\n13.4 key up Q\n"
                                   "13.6 dump " + d + "/loud.json\n15 mouse up 640 430\n16 quit\n");
    const test::GameRun run = test::runGame("--headless --seed 3 --disable traffic,enemies,spawners --data-dir " + d +
                                            " --script " + d + "/s.txt --capture-audio " + d + "/mix.wav");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<int16_t> mix = read_stereo_wav(test::readFile(dir / "mix.wav"));
    ASSERT_GE(mix.size(), size_t(2 * kRate * 15));

    EXPECT_GT(loudest_lead(mix, 0, 6, 9), 1.15);   // passing on the left
    EXPECT_GT(loudest_lead(mix, 1, 10, 12), 1.15); // and on the right
    EXPECT_LT(loudest_lead(mix, 0, 3, 5), 1.01);   // nothing placed: both alike
    EXPECT_LT(loudest_lead(mix, 1, 3, 5), 1.01);

    const json loud = json::parse(test::readFile(dir / "loud.json"));
    EXPECT_EQ(loud["abilities"]["emp"]["timesUsed"], 1);
    EXPECT_EQ(loud["player"]["trafficVehicleDestroyed"], 4);
    EXPECT_LT(loud["audio"]["limiterGain"].get<float>(), 1); // a pile-up that needed holding back
    int atFullScale = 0, loudest = 0;
    for (int16_t v : mix) {
        atFullScale += v >= 32767 || v <= -32767;
        loudest = std::max(loudest, std::abs(int(v)));
    }
    EXPECT_EQ(atFullScale, 0) << "loudest " << loudest;
}
