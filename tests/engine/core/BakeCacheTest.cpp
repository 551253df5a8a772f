/*
 * Checks that a baked payload comes back only under the name and key it was stored with, and that
 * a damaged entry reads as missing. The cache folder is shared static state, so the fixture points
 * it into a temporary directory before a test and clears it afterwards. Tests store, alter the
 * entry file directly and load again. The reader test needs no folder, as it works on bytes a
 * BakeWriter built in memory.
 */
#include "engine/core/BakeCache.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

class BakeCacheTest : public ::testing::Test {
protected:
    test::TempDir dir;
    void SetUp() override { BakeCache::setFolder(dir / "cache"); }
    void TearDown() override { BakeCache::setFolder({}); }
    // Must match the path that storing "clips" writes, since the damage test edits that file
    // directly.
    std::filesystem::path entry() const { return dir / "cache" / "clips.bake"; }
};

TEST_F(BakeCacheTest, keepsWhatWasStoredForTheSameKeyOnly) {
    std::string payload(1000, '\0');
    // 1000 steps of 7 modulo 256 pass through every byte value, zero included, so a
    // null-terminated copy would not give the payload back.
    for (size_t i = 0; i < payload.size(); i++)
        payload[i] = char(i * 7);
    ASSERT_TRUE(BakeCache::store("clips", 42, payload));
    std::string back;
    ASSERT_TRUE(BakeCache::load("clips", 42, back));
    EXPECT_EQ(back, payload);
    EXPECT_FALSE(BakeCache::load("clips", 43, back)) << "another recipe's data";
    EXPECT_FALSE(BakeCache::load("font", 42, back)) << "another entry";
    // Storing again for a new key replaces it.
    ASSERT_TRUE(BakeCache::store("clips", 43, "new"));
    ASSERT_TRUE(BakeCache::load("clips", 43, back));
    EXPECT_EQ(back, "new");
}

TEST_F(BakeCacheTest, damagedEntriesReadAsMissing) {
    const std::string payload = "the bytes of a baked atlas";
    ASSERT_TRUE(BakeCache::store("clips", 7, payload));
    const std::string good = test::readFile(entry());
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good, longer = good + "x";
    // One bit changes and the size does not, so a length check alone would accept this entry.
    flipped[flipped.size() - 3] ^= 0x20;
    const Case cases[] = {
        {"empty", ""},
        {"header cut", good.substr(0, 12)},
        {"payload cut", good.substr(0, good.size() - 1)},
        {"one byte changed", flipped},
        {"bytes after the end", longer},
        {"not ours", std::string(64, 'z')},
    };
    for (const Case& c : cases) {
        test::writeFile(entry(), c.bytes);
        std::string back = "untouched";
        EXPECT_FALSE(BakeCache::load("clips", 7, back)) << c.what;
    }
    // A folder where the entry should be is refused, not read.
    std::filesystem::remove(entry());
    std::filesystem::create_directories(entry());
    std::string back;
    EXPECT_FALSE(BakeCache::load("clips", 7, back));
}

TEST_F(BakeCacheTest, keepsNothingWithoutAFolder) {
    BakeCache::setFolder({});
    EXPECT_FALSE(BakeCache::store("clips", 1, "x"));
    std::string back;
    EXPECT_FALSE(BakeCache::load("clips", 1, back));
    EXPECT_FALSE(std::filesystem::exists(dir / "cache"));
}

TEST(BakeReaderTest, refusesCountsPastTheBytesOrTheLimit) {
    BakeWriter w;
    w.putArray(std::vector<float>{1, 2, 3});
    std::vector<float> v;
    EXPECT_FALSE(BakeReader(w.bytes).getArray(v, 2)) << "over the limit";
    EXPECT_FALSE(BakeReader(std::string_view(w.bytes).substr(0, w.bytes.size() - 1)).getArray(v, 10));
    BakeReader whole(w.bytes);
    ASSERT_TRUE(whole.getArray(v, 10));
    EXPECT_TRUE(whole.atEnd());
    EXPECT_EQ(v, (std::vector<float>{1, 2, 3}));
    BakeWriter huge;
    // 2^62 floats of 4 bytes are 2^64 bytes, which wraps to 0 in 64 bits, so a check on that
    // product would let the count through. The limit passed below is the largest uint64_t and
    // cannot be what refuses it.
    huge.put(uint64_t(1) << 62); // a count no file holds
    EXPECT_FALSE(BakeReader(huge.bytes).getArray(v, ~uint64_t(0)));
}

} // namespace
} // namespace hl
