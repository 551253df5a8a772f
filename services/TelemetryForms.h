#pragma once
#include "engine/platform/UrlEncodedForm.h"
#include "services/RunResult.h"

#include <string>

namespace hl {

enum class LevelStatus { Start = 0, Fail = 1, Complete = 2 };
const char* levelStatusName(LevelStatus s);

// The three forms the makers' telemetry endpoint takes, each field in its place and by its rule.
namespace TelemetryForms {

// Level events go to the base address followed by this path.
constexpr const char* kLevelPath = "lvlData/";

// "u", "lvl", "status".
void levelEvent(const std::string& user, int level, LevelStatus status, UrlEncodedForm& out);
// "u", "action" 1, "ses", "dis" … "tp": whole metres and seconds, health and fuel never below 0,
// "he" the wanted level reached, "b" the bike's catalogue name.
void runSummary(const std::string& user, int session, const RunResult& run, int totalDiamonds, UrlEncodedForm& out);
// "u", "action" 0, then one flag per powerup: hacktivist, shield, time travel, EMP, missile.
void powerupPurchase(const std::string& user, int perH, int perS, int perT, int perSh, int perM, UrlEncodedForm& out);

} // namespace TelemetryForms

} // namespace hl
