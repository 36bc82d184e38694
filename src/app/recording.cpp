/*
 * Collects the steps of a game in the order they are added and writes them, after the seed, as a
 * JSON script. Values are converted recursively, with records keeping the order they are walked
 * in.
 */
#include "app/recording.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace sf::app {

namespace {
nlohmann::ordered_json toJson(const DataValue& v) {
    if (v.isBool())
        return v.asBool();
    if (v.isNumber())
        return v.asNumber();
    if (v.isString())
        return v.asString();
    if (v.isList()) {
        auto out = nlohmann::ordered_json::array();
        for (auto& e : v.asList())
            out.push_back(toJson(e));
        return out;
    }
    if (v.isRecord()) {
        auto out = nlohmann::ordered_json::object();
        for (auto& [key, e] : v.asRecord())
            out[key] = toJson(e);
        return out;
    }
    return nullptr;
}
}  // namespace

void Recording::add(std::int64_t frame, const DataValue& step) {
    // The frame passed in is the only time the step keeps; its own "at" or "frame" would compete
    // with it.
    DataValue::Record r{{"frame", static_cast<double>(frame)}};
    for (auto& [key, value] : step.asRecord())
        if (key != "at" && key != "frame")
            r.emplace_back(key, value);
    steps_.emplace_back(std::move(r));
}

void Recording::frameTime(std::int64_t frame, float seconds) {
    // An exact comparison, so even the smallest change is written. The first call always writes,
    // as nothing is stored yet.
    if (lastFrameTime_ == seconds)
        return;
    lastFrameTime_ = seconds;
    add(frame, DataValue::Record{{"do", "frame_time"}, {"seconds", static_cast<double>(seconds)}});
}

std::string Recording::write(const std::filesystem::path& file) const {
    // A file that does not open needs no test here: the stream stays failed and the check at the
    // end reports it.
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    // One step a line: a bug report's recording stays readable and diffable.
    f << "{\"seed\": " << seed_ << ", \"steps\": [\n";
    for (std::size_t i = 0; i < steps_.size(); ++i)
        f << "  " << toJson(steps_[i]).dump() << (i + 1 < steps_.size() ? ",\n" : "\n");
    f << "]}\n";
    // A full disk shows only when the buffer goes out, so the check waits for that.
    f.flush();
    if (!f)
        return file.string() + ": cannot write the recording";
    return {};
}

}  // namespace sf::app
