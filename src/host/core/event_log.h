#pragma once
// The observable record of a run: one JSON object per line, each with the frame number
// and game time at which it happened. Headless runs write it with --events; tests
// read it back. The same inputs give the same lines, byte for byte.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sf::host {

// Floats keep their own type so that they print in their shortest float form
// ("0.1", not the double nearest to the float nearest to 0.1).
using EventValue = std::variant<std::int64_t, double, float, std::string, bool>;

struct EventField {
    const char* key;
    EventValue value;
    EventField(const char* k, std::string_view v) : key(k), value(std::string(v)) {}
    EventField(const char* k, const std::string& v) : key(k), value(v) {}
    EventField(const char* k, const char* v) : key(k), value(std::string(v)) {}
    EventField(const char* k, int v) : key(k), value(std::int64_t{v}) {}
    EventField(const char* k, std::int64_t v) : key(k), value(v) {}
    EventField(const char* k, std::uint64_t v) : key(k), value(static_cast<std::int64_t>(v)) {}
    EventField(const char* k, float v) : key(k), value(v) {}
    EventField(const char* k, double v) : key(k), value(v) {}
    EventField(const char* k, bool v) : key(k), value(v) {}
};

class EventLog {
  public:
    using Clock = std::function<std::pair<std::uint64_t, double>()>;

    explicit EventLog(Clock clock) : clock_(std::move(clock)) {}

    void emit(std::string_view event, std::initializer_list<EventField> fields = {});
    void emit(std::string_view event, const std::vector<EventField>& fields);

    // Every line also goes to this stream when set (the runner's --events file).
    void setOutput(std::ostream* out) { out_ = out; }
    // Tests keep the lines in memory.
    void setKeepLines(bool keep) { keep_ = keep; }
    const std::vector<std::string>& lines() const { return lines_; }
    void clearLines() { lines_.clear(); }

  private:
    void write(std::string line);

    Clock clock_;
    std::ostream* out_ = nullptr;
    bool keep_ = false;
    std::vector<std::string> lines_;
};

// Deterministic text for a float or double: the shortest form that reads back exactly.
std::string formatNumber(double v);
std::string formatNumber(float v);

}  // namespace sf::host
