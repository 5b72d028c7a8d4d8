#include <filesystem>

#include "engine/platform/platform.h"

#include "core/c.h"
#include "core/m.h"
#include "data/tables/sheet_reader.h"
#include "debug/debug_manager.h"
#include "level/flow/timeline/timeline.h"

namespace {

constexpr const char* kLogHeader =
    "sep=;\n"
    "seconds since start;log type;event message;value names;value1;value2;value3;value4\n";

/// The field as a spreadsheet reads it back: as plain text, in a column of its own. A field that holds a separator, a
/// quote or a line break is quoted, and one that a spreadsheet would take for a formula starts with an apostrophe.
std::string CsvField(const std::string& text) {
    const bool formula = !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
                         !engine::ParseFloat(text).has_value();
    const bool quoted = formula || text.find_first_of({C::CSV_SEPARATOR, '"', '\n', '\r'}) != std::string::npos;
    if (!quoted) return text;
    return fmt::format("\"{}{}\"", formula ? "'" : "", engine::ReplaceAll(text, "\"", "\"\""));
}

}  // namespace

// Without a debug manager nothing else would tell of a problem, so then the console is always written to.
void DebugManager::Log(const std::string& message) {
    if (C::IF_DEBUG_MODE || !M::DM()) engine::Log::Info(message);
}

void DebugManager::LogWarning(const std::string& message) {
    if (C::IF_DEBUG_MODE || !M::DM()) engine::Log::Warning(message);
}

void DebugManager::LogError(const std::string& message) {
    if (C::IF_DEBUG_MODE || !M::DM()) engine::Log::Error(message);
}

void DebugManager::LogByUser(const std::string& message, User) { engine::Log::Info(message); }

void DebugManager::LogByUser(const engine::Component* message, User user) {
    if (message) LogByUser(fmt::format("{} ({})", message->Name(), message->TypeName()), user);
}

void DebugManager::PromptWarning(const std::string& message) {
    if (M::DM()) M::DM()->warningLog.push_back(message);
    SaveLogFile(LogType::Warning, message);
    LogWarning(message);
}

void DebugManager::PromptError(const std::string& message) {
    if (const Handle<DebugManager> debug = M::DM()) {
        debug->errorLog.push_back(message);
        debug->ShowDebugScreen(false);
    }
    SaveLogFile(LogType::Error, message);
    LogError(message);
}

void DebugManager::LogSheetError(const std::string& sheet, const std::string& error, const std::string& value,
                                 const std::string& file) {
    PromptError(fmt::format("{}{}: {} \"{}\"", SheetSource::PlaceOf(file), sheet, error, value));
}

void DebugManager::LogTimelineWarning(const std::string& name, const std::string& value) {
    PromptWarning(CurrentTimelineMessage(name, value));
}

void DebugManager::LogTimelineError(const std::string& name, const std::string& value) {
    if (!C::IF_DEBUG_MODE || !M::DM()) return;
    M::DM()->timelineErrorLog.push_back(CurrentTimelineMessage(name, value));
    M::DM()->ShowDebugScreen(false);
}

std::string DebugManager::CurrentTimelineMessage(const std::string& msg, const std::string& arg) {
    const Handle<Timeline> timeline = engine::FindOfType<Timeline>();
    return timeline ? TimelineMessage(timeline->type, timeline->CurrentEventIndex(), msg, arg, timeline->SourceFile())
                    : std::string();
}

std::string DebugManager::TimelineMessage(TimelineType timeline, int row, const std::string& msg,
                                          const std::string& arg, const std::string& file) {
    const int line = row + SheetSource::kFirstDataLine;
    const std::string place =
        fmt::format("{}{} LINE {}: {}", SheetSource::PlaceOf(file, line), engine::EnumName(timeline), line, msg);
    return arg.empty() ? place : fmt::format("{} \"{}\"", place, arg);
}

void DebugManager::SaveLogFile(LogType logType, const std::string& msg, const std::string& paramsNames,
                               const std::vector<std::string>& values) {
    if (C::LOG_FILE_NAME.empty()) return;
    const std::string time = engine::Platform::WithLocalDecimalSeparator(fmt::format("{:.4f}", engine::Time::Now()));
    std::string record =
        engine::Join({time, engine::EnumName(logType), CsvField(msg), CsvField(paramsNames)}, {&C::CSV_SEPARATOR, 1});
    for (const std::string& value : values) record += C::CSV_SEPARATOR + CsvField(value);

    const std::string folder = C::LOG_FILE_DIRECTORY();
    std::error_code unreachable;
    const bool isNew = !std::filesystem::exists(std::filesystem::path(folder) / C::LOG_FILE_NAME, unreachable);
    C::WriteToFile(isNew ? kLogHeader + record : record, folder, C::LOG_FILE_NAME, true);
}
