#pragma once
// The kit's log. At log level Full, errors, warnings and plain lines are written; at None, only errors.
// Assert and exception kinds are never written.

#include <string_view>

namespace Korrin::Logger {

// The platform's log kinds, as the kit names them.
enum class LogType { Error, Assert, Warning, Log, Exception };

class Logs {
public:
    static void ShowLog(std::string_view message, LogType logType);
};

}  // namespace Korrin::Logger
