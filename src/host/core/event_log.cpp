/*
 * Builds each event as one line of JSON text, in a fixed order: frame, time, event name, then the
 * fields as the caller listed them. Both emit() forms ask the clock once per event, and write()
 * passes the finished line to the stream, the kept list, both or neither.
 */
#include "host/core/event_log.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace sf::host {

std::string formatNumber(double v) {
    // JSON has no number for these, so they are written as quoted strings.
    if (!std::isfinite(v))
        return std::isnan(v) ? "\"nan\"" : (v > 0 ? "\"inf\"" : "\"-inf\"");
    char buf[64];
    // The shortest form of a double fits well within 64 characters, so the error code is not
    // checked.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string formatNumber(float v) {
    if (!std::isfinite(v))
        return formatNumber(static_cast<double>(v));
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

namespace {
void appendValue(std::string& out, const EventValue& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // Invalid UTF-8 is replaced rather than thrown on, so a bad string cannot end the
                // run.
                out += nlohmann::json(x).dump(-1, ' ', false,
                                              nlohmann::json::error_handler_t::replace);
            } else if constexpr (std::is_same_v<T, bool>) {
                out += x ? "true" : "false";
            } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
                out += formatNumber(x);
            } else {
                out += std::to_string(x);
            }
        },
        v);
}

template <class Fields>
std::string makeLine(std::uint64_t frame, double time, std::string_view event,
                     const Fields& fields) {
    std::string line = "{\"frame\":" + std::to_string(frame) + ",\"time\":";
    // Game time is a sum of float frame times; six decimals keep lines readable and
    // stable across platforms.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6f", time);
    line += buf;
    line += ",\"event\":";
    appendValue(line, std::string(event));
    for (const auto& f : fields) {
        line += ",\"";
        // Keys are written without escaping, so they must not hold quotes, backslashes or control
        // characters.
        line += f.key;
        line += "\":";
        appendValue(line, f.value);
    }
    line += "}";
    return line;
}
}  // namespace

void EventLog::emit(std::string_view event, std::initializer_list<EventField> fields) {
    auto [frame, time] = clock_();
    write(makeLine(frame, time, event, fields));
}

void EventLog::emit(std::string_view event, const std::vector<EventField>& fields) {
    auto [frame, time] = clock_();
    write(makeLine(frame, time, event, fields));
}

void EventLog::write(std::string line) {
    if (out_)
        *out_ << line << '\n';
    // Moved from only here, after the stream has had its copy.
    if (keep_)
        lines_.push_back(std::move(line));
}

}  // namespace sf::host
