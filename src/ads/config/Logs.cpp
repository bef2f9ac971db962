/*
 * Passes the kit's messages to the engine's log, filtered by the configured log level; without an
 * engine they are dropped.
 */
#include "ads/config/Logs.h"

#include "ads/config/AdSequence.h"
#include "ads/core/KorrinAdsMediation.h"
#include "platform/core/engine.h"

namespace Korrin::Logger {

void Logs::ShowLog(std::string_view message, LogType logType) {
    core::Engine* engine = kit_engine();
    if (!engine) return;
    const auto* config = SO::AdSequence::Instance();
    // With no configuration this is false, so warnings and plain messages are dropped while errors
    // still get through.
    const bool full = config && config->logType == Base::NetworkType::LogLevel::Full;
    switch (logType) {
        case LogType::Error: engine->log().error(message); break;
        case LogType::Warning:
            if (full) engine->log().warning(message);
            break;
        case LogType::Log:
            if (full) engine->log().info(message);
            break;
        case LogType::Assert:
        case LogType::Exception: break;
    }
}

}  // namespace Korrin::Logger
