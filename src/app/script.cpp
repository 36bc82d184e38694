/*
 * Turns a JSON script into checked steps and plays them between frames. load reads the file, and
 * parse refuses the whole script at the first bad step, so a Script that comes back holds known
 * actions with one kind of time each. order builds an index list for frames and one for seconds;
 * playDue moves a cursor along each, merges what is due and runs it through the engine's commands.
 * The cursors do not go back, so playDue expects frames and times that rise.
 */
#include "app/script.h"

#include <algorithm>
#include <cmath>

#include "host/data/json_data.h"

namespace sf::app {

namespace {
// Far past any run the command line allows, and exact as a double.
constexpr double kLastFrame = 1e12;
}  // namespace

std::optional<Script> Script::load(const std::string& file, const host::ScriptCommands& commands,
                                   std::string& error) {
    auto data = host::readJsonFile(file, error);
    if (!data)
        return std::nullopt;
    return parse(*data, file, commands, error);
}

std::optional<Script> Script::parse(const DataValue& data, const std::string& file,
                                    const host::ScriptCommands& commands, std::string& error) {
    // A recording is a record: {"seed": N, "steps": [...]}.
    const DataValue* list = &data;
    std::optional<std::uint64_t> seed;
    if (data.isRecord()) {
        if (auto err = host::allowKeys(data, {"seed", "steps"}); !err.empty()) {
            error = file + ": " + err;
            return std::nullopt;
        }
        const DataValue* s = data.find("seed");
        if (s &&
            (!s->isNumber() || s->asNumber() < 0 || s->asNumber() != std::floor(s->asNumber()))) {
            error = file + ": \"seed\" is a whole number >= 0";
            return std::nullopt;
        }
        if (s)
            seed = static_cast<std::uint64_t>(s->asNumber());
        // Null when the record has no "steps"; the next test refuses that with the same message as
        // a value that is not a list.
        list = data.find("steps");
    }
    if (!list || !list->isList()) {
        error = file + ": a script is a list of steps, or a record with \"steps\"";
        return std::nullopt;
    }
    Script script;
    script.seed_ = seed;
    for (std::size_t i = 0; i < list->asList().size(); ++i) {
        const DataValue& s = list->asList()[i];
        const std::string where = file + ": step " + std::to_string(i + 1);
        auto fail = [&](const std::string& msg) {
            error = where + ": " + msg;
            return std::nullopt;
        };
        if (!s.isRecord())
            return fail("a step is a record");
        ScriptStep step;
        step.where = where;
        const DataValue* at = s.find("at");
        const DataValue* frame = s.find("frame");
        // The two sides are equal when both keys are given or both are missing. order() depends on
        // this: it files a step without a frame under time and reads its at untested.
        if ((at != nullptr) == (frame != nullptr))
            return fail("give \"at\" or \"frame\"");
        if (at) {
            if (!at->isNumber() || at->asNumber() < 0 || !std::isfinite(at->asNumber()))
                return fail("\"at\" is a number of seconds >= 0");
            step.at = at->asNumber();
        } else {
            // The range is written negated so that NaN, which fails both comparisons, is refused.
            // The upper limit also keeps the cast to int64 in range. Frame 0 passes and plays with
            // the first frame; 2.5 is refused.
            if (!frame->isNumber() ||
                !(frame->asNumber() >= 0 && frame->asNumber() <= kLastFrame) ||
                frame->asNumber() != std::floor(frame->asNumber()))
                return fail("\"frame\" is a whole number from 0 to 1000000000000");
            step.frame = static_cast<std::int64_t>(frame->asNumber());
        }
        const DataValue* action = s.find("do");
        if (!action || !action->isString())
            return fail("missing \"do\"");
        step.action = action->asString();
        // playDue uses the action's run() without a null test, so the commands given here must
        // name the same actions as the engine's.
        const auto* check = commands.check(step.action);
        if (!check)
            return fail("unknown action \"" + step.action + "\" (known: " + commands.names() + ")");
        if (auto err = (*check)(s); !err.empty())
            return fail("\"" + step.action + "\": " + err);
        step.data = s;
        script.steps_.push_back(std::move(step));
    }
    script.order();
    return script;
}

void Script::order() {
    // Steps at frame 30, at 1.0 s and at frame 10 give byFrame_ 2,0 and byTime_ 1. The lists hold
    // indexes, so steps_ must be complete by now and keep its order afterwards.
    for (std::size_t i = 0; i < steps_.size(); ++i)
        (steps_[i].frame ? byFrame_ : byTime_).push_back(i);
    std::stable_sort(byFrame_.begin(), byFrame_.end(), [&](std::size_t a, std::size_t b) {
        return *steps_[a].frame < *steps_[b].frame;
    });
    std::stable_sort(byTime_.begin(), byTime_.end(),
                     [&](std::size_t a, std::size_t b) { return *steps_[a].at < *steps_[b].at; });
}

std::string Script::playDue(host::HostEngine& engine, std::int64_t frame, double now,
                            const std::function<void(const DataValue&)>& played) {
    due_.clear();
    // The cursors pass all due steps before the first one runs. After a failure, the steps behind
    // it in due_ would therefore not come up again in a later call.
    for (; nextByFrame_ < byFrame_.size() && *steps_[byFrame_[nextByFrame_]].frame <= frame;
         ++nextByFrame_)
        due_.push_back(byFrame_[nextByFrame_]);
    // The small margin absorbs rounding in a clock that adds up frame times: a step at 0.3 is due
    // when now is 0.29999999999999.
    for (; nextByTime_ < byTime_.size() && *steps_[byTime_[nextByTime_]].at <= now + 1e-9;
         ++nextByTime_)
        due_.push_back(byTime_[nextByTime_]);
    // Steps due together run in the order they were written.
    std::sort(due_.begin(), due_.end());
    for (std::size_t i : due_) {
        const ScriptStep& step = steps_[i];
        const auto* run = engine.scriptCommands().run(step.action);
        const std::string err = (*run)(engine, step.data);
        // Called before the error is looked at, so it hears a failing step too.
        if (played)
            played(step.data);
        if (!err.empty()) {
            const std::string failure = step.where + ": \"" + step.action + "\": " + err;
            engine.events().emit("console", {{"line", failure}});
            return failure;
        }
    }
    return {};
}

}  // namespace sf::app
