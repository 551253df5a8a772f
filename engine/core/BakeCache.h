#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// What the game makes from recipes at start-up and need not make again (the synthesized sounds,
// the font atlas), kept as one file per entry in a folder between runs. Each file carries the key
// of what made it and a checksum of its bytes: another key, damaged or short bytes read as missing,
// so the caller makes the data afresh and stores it again. Without a folder nothing is kept.
class BakeCache {
public:
    static void setFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& folder();

    // The bytes stored under `name` for `key`; false when there are none that can be trusted.
    static bool load(std::string_view name, uint64_t key, std::string& payload);
    // Replaces the entry (a temporary file renamed over it); false and a log line on failure.
    static bool store(std::string_view name, uint64_t key, std::string_view payload);
};

// 64-bit FNV-1a, chained through `seed`.
uint64_t fnv1a64(std::string_view bytes, uint64_t seed = 14695981039346656037ull);

// Plain values and float arrays into a byte string, and back with every read bounds-checked.
class BakeWriter {
public:
    template <class T> void put(const T& v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    template <class T> void putArray(const std::vector<T>& v) {
        put(uint64_t(v.size()));
        bytes.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
    }
    void putString(std::string_view s) {
        put(uint64_t(s.size()));
        bytes.append(s);
    }
    std::string bytes;
};

class BakeReader {
public:
    explicit BakeReader(std::string_view bytes) : bytes_(bytes) {}
    template <class T> bool get(T& v) {
        if (bytes_.size() - at_ < sizeof v) return fail();
        std::memcpy(&v, bytes_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    // At most `maxCount` elements: a damaged count must not ask for gigabytes.
    template <class T> bool getArray(std::vector<T>& v, uint64_t maxCount) {
        uint64_t n = 0;
        if (!get(n) || n > maxCount || (bytes_.size() - at_) / sizeof(T) < n) return fail();
        v.resize(size_t(n));
        std::memcpy(v.data(), bytes_.data() + at_, size_t(n) * sizeof(T));
        at_ += size_t(n) * sizeof(T);
        return true;
    }
    bool getString(std::string& s, uint64_t maxCount) {
        uint64_t n = 0;
        if (!get(n) || n > maxCount || bytes_.size() - at_ < n) return fail();
        s.assign(bytes_.data() + at_, size_t(n));
        at_ += size_t(n);
        return true;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && at_ == bytes_.size(); }

private:
    bool fail() { return ok_ = false; }
    std::string_view bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

} // namespace hl
