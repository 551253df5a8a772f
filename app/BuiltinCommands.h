#pragma once
#include <functional>
#include <string>

namespace hl {

// The script commands the app itself answers: quit, timescale, log, dump, screenshot.
// `screenshot` calls `capture`, which returns an error text or "".
void registerBuiltinCommands(std::function<std::string(const std::string& path)> capture);

} // namespace hl
