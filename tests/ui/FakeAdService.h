/*
 * Replaces a real ad network in tests: readiness is a set the test fills, show just records the
 * placement, and end sends a result to the listener when called.
 */
#pragma once
#include "services/AdService.h"

#include <set>
#include <string>
#include <vector>

namespace hl::test {

// An ad service whose videos end when the test says so.
struct FakeAdService : AdService {
    std::set<std::string> ready;
    std::vector<std::string> shows;
    AdServiceListener* listener = nullptr;

    void initialize(const std::string&, bool) override {}
    void setListener(AdServiceListener* l) override { listener = l; }
    bool isReady(const std::string& p) const override { return ready.count(p) > 0; }
    void load(const std::string&) override {}
    void show(const std::string& p) override { shows.push_back(p); }
    const char* network() const override { return "unity"; }
    // Call it after setListener, as the result goes straight to the listener.
    void end(const std::string& p, ShowResult r) { listener->OnUnityAdsDidFinish(p, r); }
};

} // namespace hl::test
