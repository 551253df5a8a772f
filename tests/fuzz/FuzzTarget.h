#pragma once
// One reader of outside input as a fuzz target. Built with libFuzzer (tools/fuzz) a target file
// is its own program; in the test build every target is registered so the corpus test can run
// each over its seed corpus.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hl::fuzz {

// What a reader made of one input. A target checks its properties itself (and aborts when one
// fails); the corpus test also knows which outcome each seed must have.
enum class Outcome { Refused, Accepted };

using Entry = Outcome (*)(const uint8_t* data, size_t size);
struct Target {
    const char* name;
    Entry entry;
};
std::vector<Target>& targets();
struct Registrar {
    Registrar(const char* name, Entry entry) { targets().push_back({name, entry}); }
};

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace hl::fuzz

#ifdef HL_LIBFUZZER
#include "engine/core/Log.h"
// Rejected input is logged line by line; at thousands of inputs a second that would be the
// whole cost of the run, so the fuzzer runs with the log quiet.
#define HL_FUZZ_REGISTER(name, fn)                                                               \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                         \
        ::hl::Log::setEchoToStderr(false);                                                       \
        return 0;                                                                                \
    }                                                                                            \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                     \
        fn(data, size);                                                                          \
        return 0;                                                                                \
    }
#else
#define HL_FUZZ_REGISTER(name, fn) static const ::hl::fuzz::Registrar name##Registrar(#name, fn);
#endif

// HL_FUZZ_TARGET(save_file) { ...body using data and size, returning an Outcome... }
#define HL_FUZZ_TARGET(name)                                                   \
    static ::hl::fuzz::Outcome name##Entry(const uint8_t* data, size_t size); \
    HL_FUZZ_REGISTER(name, name##Entry)                                        \
    static ::hl::fuzz::Outcome name##Entry(const uint8_t* data, size_t size)
