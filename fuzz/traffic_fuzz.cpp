// Any text as a traffic file: read and checked as the city and the snow city read theirs. Never a crash,
// every fault is one short line, and what is kept stays within the file's bounds.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "platform/core/json_text.h"
#include "scenes/traffic_data.h"

namespace {

template <class List>
bool within(const List& list, int most) {
    return list.size() <= std::size_t(most);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scenes;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto document = core::parse_data_json(text, "traffic_city.json", error);
    if (!document) return fuzz::check_line(error), 0;
    const TrafficData traffic = check_traffic(*document, "traffic_city.json");
    for (const auto& e : traffic.errors) fuzz::check_line(e);
    fuzz::check(within(traffic.rounds, kMaxLoops) && within(traffic.walks, kMaxLoops), "too many loops kept");
    for (const auto* loops : {&traffic.rounds, &traffic.walks})
        for (const TrafficLoop& loop : *loops) {
            fuzz::check(within(loop.points, kMaxLoopPoints), "a loop of too many points kept");
            fuzz::check(loop.cars <= kMaxOnALoop && loop.walkers <= kMaxOnALoop && loop.police <= loop.cars,
                        "too many on a loop kept");
            for (const core::Vector2& p : loop.points)
                fuzz::check(std::isfinite(p.x) && std::isfinite(p.y), "a loop point that is not a number");
        }
    fuzz::check(within(traffic.lights, kMaxTrafficThings) && within(traffic.fans, kMaxTrafficThings) &&
                    within(traffic.doors, kMaxTrafficThings) && within(traffic.barriers, kMaxTrafficThings),
                "too many lights, fans or gates kept");
    // Each round round a block brings the stop lines of its four corners, beside those the file lists.
    fuzz::check(within(traffic.stop_lines, 4 * kMaxLoops + kMaxTrafficThings), "too many stop lines kept");
    fuzz::check(within(traffic.car_colours, kMaxColours) && within(traffic.shirts, kMaxColours), "too many colours kept");
    return 0;
}
