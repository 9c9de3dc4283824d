/*
 * Turns each log call into one LogLine, prints it through spdlog if the console settings let it
 * through, then hands it to the registered sinks. The functions in Log find the logger through the
 * context object's runtime, so that object must already be bound to one. LogCapture is such a
 * sink: it collects lines from construction until its destructor removes it, so the logger has to
 * outlive it.
 */
#include "engine/core/Log.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>
#if defined(__ANDROID__)
#include <spdlog/sinks/android_sink.h>
#endif

#include <algorithm>

namespace Engine {

struct Logger::Console {
    // The _st sinks take no lock, so two threads must not write through this logger at once.
    spdlog::logger logger{"tolvane", std::make_shared<spdlog::sinks::stdout_sink_st>()};
    Console() {
        logger.set_pattern("[%l] %v");
        logger.set_level(spdlog::level::trace);
#if defined(__ANDROID__)
        // A phone discards standard output: `adb logcat -s tolvane` shows the lines, at their
        // own priorities, so without the level in front.
        logger.sinks().push_back(std::make_shared<spdlog::sinks::android_sink_st>("tolvane", true));
#endif
    }
};

Logger::Logger() : console(std::make_unique<Console>()) {}
Logger::~Logger() = default;

void Logger::Write(LogLevel level, const Object* context, std::string_view message) {
    // A null context gives an empty name, which drops the parentheses from the console line.
    LogLine line{level, std::string(message), context ? context->Name() : std::string(), context};
    if (consoleEnabled && level >= consoleMinimum) {
        const auto spdLevel = level == LogLevel::Error     ? spdlog::level::err
                              : level == LogLevel::Warning ? spdlog::level::warn
                                                           : spdlog::level::info;
        // The message goes in as an argument, so braces inside it are printed and not parsed as a
        // format.
        if (line.context.empty())
            console->logger.log(spdLevel, "{}", line.message);
        else
            console->logger.log(spdLevel, "{}  ({})", line.message, line.context);
        if (level == LogLevel::Error) console->logger.flush();
    }
    // A sink may remove itself while it answers.
    const auto current = sinks;
    // Sinks get every line, whatever the console settings. One removed during this walk still
    // receives the current line, because the copy holds it.
    for (const auto& [id, sink] : current) sink(line);
}

int Logger::AddSink(Sink sink) {
    sinks.emplace_back(++lastSinkId, std::move(sink));
    return lastSinkId;
}

void Logger::RemoveSink(int id) {
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture(Logger& target) : logger(target) {
    // The lambda keeps this capture's address, so the capture must stay in place until its
    // destructor removes the sink.
    sinkId = logger.AddSink([this](const LogLine& line) { lines.push_back(line); });
}

LogCapture::LogCapture(Runtime& runtime) : LogCapture(runtime.GetLogger()) {}

LogCapture::~LogCapture() { logger.RemoveSink(sinkId); }

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> result;
    for (const auto& line : lines)
        if (line.level == level) result.push_back(line.message);
    return result;
}

// The whole message must match: looking for "disk" does not find "disk full".
bool LogCapture::Contains(LogLevel level, std::string_view message) const { return Count(level, message) > 0; }

size_t LogCapture::Count(LogLevel level, std::string_view message) const {
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == level && line.message == message;
    }));
}

namespace Log {
void Info(const Object& context, std::string_view message) {
    context.GetRuntime().GetLogger().Write(LogLevel::Info, &context, message);
}
void Warning(const Object& context, std::string_view message) {
    context.GetRuntime().GetLogger().Write(LogLevel::Warning, &context, message);
}
void Error(const Object& context, std::string_view message) {
    context.GetRuntime().GetLogger().Write(LogLevel::Error, &context, message);
}
}  // namespace Log

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace Engine
