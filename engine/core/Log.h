#pragma once
// Logging with three levels and a context object per line, as the game reports its operations
// and failures. Lines go to the console and to any attached capture (tests assert on them).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;
class Runtime;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string message;
    std::string context;  // the context object's name, empty when none was given
    const Object* contextObject = nullptr;  // for identity checks only; may be gone later
};

class Logger {
public:
    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Write(LogLevel level, const Object* context, std::string_view message);

    // Console output: on by default; tests switch it off and capture instead.
    void SetConsoleEnabled(bool enabled) { consoleEnabled = enabled; }
    void SetConsoleMinimumLevel(LogLevel level) { consoleMinimum = level; }

    using Sink = std::function<void(const LogLine&)>;
    // Returns an id for RemoveSink.
    int AddSink(Sink sink);
    void RemoveSink(int id);

private:
    struct Console;
    std::unique_ptr<Console> console;
    bool consoleEnabled = true;
    LogLevel consoleMinimum = LogLevel::Info;
    std::vector<std::pair<int, Sink>> sinks;
    int lastSinkId = 0;
};

// Records every line written while it lives.
class LogCapture {
public:
    explicit LogCapture(Logger& logger);
    explicit LogCapture(Runtime& runtime);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    // Messages of one level, in order.
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view message) const;
    size_t Count(LogLevel level, std::string_view message) const;
    void Clear() { lines.clear(); }

private:
    Logger& logger;
    int sinkId;
    std::vector<LogLine> lines;
};

// The game's way to log: the context object also tells which runtime's logger to use.
namespace Log {
void Info(const Object& context, std::string_view message);
void Warning(const Object& context, std::string_view message);
void Error(const Object& context, std::string_view message);
}  // namespace Log

const char* ToString(LogLevel level);

}  // namespace Engine
