#pragma once
#include <functional>
#include <string>
#include <vector>

namespace hl {

// The automation script: lines of `TIME COMMAND ARGS...`, TIME in unscaled seconds from start.
// Blank lines and lines starting with '#' are skipped.
class Script {
public:
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr size_t kMaxLineBytes = 4096;
    static constexpr double kMaxTime = 1e7; // seconds; a run that long is no test


    struct Line {
        int number = 0;
        double time = 0;
        std::string command;
        std::vector<std::string> args;
    };

    // Parses and checks every line against the registered commands; on the first bad line fills
    // `error` as "FILE:LINE: what is wrong" and returns false.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, const std::string& name, std::string& error);

    // Runs every line due at `unscaledTime`; a failing command is logged with its line number.
    // Returns the number of commands that failed.
    int runDue(double unscaledTime);
    // Told of each line just before it runs (the recorder).
    std::function<void(const Line&)> onRun;
    bool finished() const { return next_ >= lines_.size(); }
    const std::vector<Line>& lines() const { return lines_; }

private:
    std::string name_;
    std::vector<Line> lines_;
    size_t next_ = 0;
};

} // namespace hl
