#include "host/ads/host_advertising.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <variant>

#include "host/ads/ad_names.h"

namespace sf::host {

namespace {
// Matches the slack of the stand-in countdown: a delay that ends on a frame boundary
// is due on that frame.
constexpr double kTimeSlack = 1e-9;

template <class E>
AdOutcome failure(E error) {
    AdOutcome o;
    o.failure = error;
    return o;
}

// Indexed by HostAdvertising::Callback, in its order.
std::string_view callbackName(int index) {
    constexpr std::string_view names[] = {"initialization_complete",
                                          "initialization_failed",
                                          "loaded",
                                          "failed_to_load",
                                          "show_start",
                                          "show_failure",
                                          "show_click",
                                          "show_complete"};
    return names[index];
}
}  // namespace

HostAdvertising::HostAdvertising(const GameData& data, const Time& clock, EventLog& events)
    : data_(data), clock_(clock), events_(events) {}

std::string HostAdvertising::loadSettings(const std::filesystem::path& file) {
    std::filesystem::path path = file;
    if (path.empty()) {
        path = data_.dir() / "settings" / "ads.json";
        // Only the default file may be absent: the empty error then means success, with settings_
        // left as it is.
        if (!std::filesystem::exists(path))
            return {};
    }
    return loadAdSettings(path, settings_);
}

const std::string& HostAdvertising::gameId(AdPlatform platform) const {
    return platform == AdPlatform::IOS ? settings_.iosGameId : settings_.androidGameId;
}

double HostAdvertising::now() const {
    return clock_.realtimeSinceStartup();
}

// Returns the new entry so that the caller can attach the listener of the right type. The
// reference points into pending_, and the next queue() may move the entries, so use it before
// queueing again.
HostAdvertising::Pending& HostAdvertising::queue(Callback callback, double delay,
                                                 std::string placement, AdOutcome outcome) {
    Pending p;
    p.due = now() + delay;
    // Settles ties in `due`: a start and a completion due at the same time still go out in the
    // order they were queued.
    p.order = queued_++;
    p.callback = callback;
    p.placement = std::move(placement);
    p.outcome = std::move(outcome);
    if (p.outcome.failed() && p.outcome.message.empty())
        std::visit(
            [&](auto error) {
                if constexpr (!std::is_same_v<decltype(error), std::monostate>)
                    p.outcome.message = adErrorMessage(error);
            },
            p.outcome.failure);
    pending_.push_back(std::move(p));
    return pending_.back();
}

std::optional<AdOutcome> HostAdvertising::nextScripted(const std::vector<AdOutcome>& list,
                                                       std::size_t& next) {
    // The counter only moves forward: with two entries, the first two calls take them and the
    // third gets nullopt.
    if (next >= list.size())
        return std::nullopt;
    return list[next++];
}

void HostAdvertising::initialize(std::string_view gameId, bool testMode,
                                 AdListener<AdInitializationListener> listener) {
    events_.emit("ad_call", {{"call", "initialize"}, {"gameId", gameId}, {"testMode", testMode}});
    // Either side can turn test mode on; neither can turn the other's off. It is set at the call,
    // before any answer is delivered.
    testMode_ = testMode || settings_.testMode;
    AdOutcome outcome = nextScripted(settings_.initialize, nextInitialize_).value_or(AdOutcome{});
    const double delay = outcome.delay;
    auto callback =
        outcome.failed() ? Callback::InitializationFailed : Callback::InitializationComplete;
    queue(callback, delay, {}, std::move(outcome)).initListener = std::move(listener);
}

void HostAdvertising::load(std::string_view placementId, AdListener<AdLoadListener> listener) {
    events_.emit("ad_call", {{"call", "load"}, {"placement", placementId}});
    const auto scripted = nextScripted(settings_.load, nextLoad_);
    AdOutcome outcome = scripted.value_or(AdOutcome{});
    // A scripted answer skips these checks, so a script can make a load succeed before
    // initialization.
    if (!scripted) {
        if (placementId.empty())
            outcome = failure(AdLoadError::InvalidArgument);
        else if (!initialized_)
            outcome = failure(AdLoadError::InitializeFailed);
    }
    const double delay = outcome.delay;
    auto callback = outcome.failed() ? Callback::FailedToLoad : Callback::Loaded;
    queue(callback, delay, std::string(placementId), std::move(outcome)).loadListener =
        std::move(listener);
}

void HostAdvertising::show(std::string_view placementId, AdListener<AdShowListener> listener) {
    events_.emit("ad_call", {{"call", "show"}, {"placement", placementId}});
    const std::string placement(placementId);
    const auto scripted = nextScripted(settings_.show, nextShow_);
    AdOutcome outcome = scripted.value_or(AdOutcome{});
    // The first check that fits names the error: while an advert is showing, a placement that is
    // not loaded gives AlreadyShowing, not NotReady.
    if (!scripted) {
        if (placement.empty())
            outcome = failure(AdShowError::InvalidArgument);
        else if (!initialized_)
            outcome = failure(AdShowError::NotInitialized);
        else if (showsRunning_ > 0 || standIn_.showing())
            outcome = failure(AdShowError::AlreadyShowing);
        else if (!loaded_.contains(placement))
            outcome = failure(AdShowError::NotReady);
    }
    if (outcome.failed()) {
        const double delay = outcome.delay;
        queue(Callback::ShowFailure, delay, placement, std::move(outcome)).showListener =
            std::move(listener);
        return;
    }
    // One load serves one show, so the next unscripted show of this placement needs a new load.
    // Failed shows returned above and leave the placement loaded.
    loaded_.erase(placement);
    if (!scripted && settings_.standIn) {
        queue(Callback::ShowStart, 0, placement).showListener = listener;
        standIn_.start(placement, std::move(listener), *settings_.standIn, testMode_, now());
        return;
    }
    startShow(placement, outcome, std::move(listener));
}

void HostAdvertising::startShow(const std::string& placement, const AdOutcome& outcome,
                                AdListener<AdShowListener> listener) {
    // Raised at the call and lowered when the completion is delivered: a 3-second show called at
    // 10 blocks other unscripted shows until the first frame at or after 13.
    ++showsRunning_;
    queue(Callback::ShowStart, 0, placement).showListener = listener;
    if (outcome.click)
        queue(Callback::ShowClick, 0, placement).showListener = listener;
    auto& complete = queue(Callback::ShowComplete, outcome.delay, placement, outcome);
    complete.showListener = std::move(listener);
    complete.endsRunningShow = true;
}

StandInAdvertView HostAdvertising::standInAdvert() const {
    return standIn_.view(now());
}

std::string HostAdvertising::pressSkip() {
    if (!standIn_.showing())
        return "no advert is showing";
    if (!standIn_.canSkip(now()))
        return "the advert cannot be skipped yet";
    finishStandIn(AdShowCompletion::Skipped);
    return {};
}

std::string HostAdvertising::watchToEnd() {
    if (!standIn_.showing())
        return "no advert is showing";
    finishStandIn(AdShowCompletion::Completed);
    return {};
}

std::string HostAdvertising::clickAdvert() {
    if (!standIn_.showing())
        return "no advert is showing";
    // The advert stays up and its countdown goes on, so the listener is copied, not taken.
    queue(Callback::ShowClick, 0, standIn_.placement()).showListener = standIn_.listener();
    return {};
}

void HostAdvertising::finishStandIn(AdShowCompletion completion) {
    auto ended = standIn_.end();
    AdOutcome outcome;
    outcome.completion = completion;
    queue(Callback::ShowComplete, 0, std::move(ended.placement), outcome).showListener =
        std::move(ended.listener);
}

void HostAdvertising::beginFrame(Scene&) {
    // Checked before the queue is split, so a countdown that ends now is answered in this frame
    // and not the next.
    if (standIn_.ranOut(now()))
        finishStandIn(AdShowCompletion::Completed);

    // Answers queued by the listeners called below wait for a later frame.
    const double t = now() + kTimeSlack;
    // Waiting answers go to the front and due ones to the tail, which is moved into its own
    // vector. A listener may call load() or show() and grow pending_, which would break a loop
    // running over it.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return p.due > t; });
    std::vector<Pending> due(std::make_move_iterator(split),
                             std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due)
        deliver(p);
}

// Logs even when the listener is gone, with `delivered` false. The entry is written before the
// listener runs, so calls the listener makes are logged after the answer that caused them.
template <class Interface>
Interface* HostAdvertising::logCallback(const Pending& p, const AdListener<Interface>& listener) {
    Interface* target = listener.get();
    std::vector<EventField> fields{{"callback", callbackName(static_cast<int>(p.callback))}};
    if (!p.placement.empty())
        fields.emplace_back("placement", p.placement);
    std::visit(
        [&](auto error) {
            if constexpr (!std::is_same_v<decltype(error), std::monostate>) {
                fields.emplace_back("error", adErrorName(error));
                fields.emplace_back("message", p.outcome.message);
            }
        },
        p.outcome.failure);
    if (p.callback == Callback::ShowComplete)
        fields.emplace_back("state", adCompletionName(p.outcome.completion));
    fields.emplace_back("delivered", target != nullptr);
    events_.emit("ad_callback", fields);
    return target;
}

void HostAdvertising::deliver(const Pending& p) {
    const std::string& message = p.outcome.message;
    switch (p.callback) {
        case Callback::InitializationComplete:
            // State changes come before the listener and do not depend on it: a listener that
            // calls load() at once finds the service initialised, and onAdLoaded below can call
            // show() straight away.
            initialized_ = true;
            if (auto* l = logCallback(p, p.initListener))
                l->onInitializationComplete();
            return;
        case Callback::InitializationFailed:
            if (auto* l = logCallback(p, p.initListener))
                l->onInitializationFailed(std::get<AdInitializationError>(p.outcome.failure),
                                          message);
            return;
        case Callback::Loaded:
            loaded_.insert(p.placement);
            if (auto* l = logCallback(p, p.loadListener))
                l->onAdLoaded(p.placement);
            return;
        case Callback::FailedToLoad:
            if (auto* l = logCallback(p, p.loadListener))
                l->onAdFailedToLoad(p.placement, std::get<AdLoadError>(p.outcome.failure), message);
            return;
        case Callback::ShowStart:
            if (auto* l = logCallback(p, p.showListener))
                l->onShowStart(p.placement);
            return;
        case Callback::ShowClick:
            if (auto* l = logCallback(p, p.showListener))
                l->onShowClick(p.placement);
            return;
        case Callback::ShowFailure:
            if (auto* l = logCallback(p, p.showListener))
                l->onShowFailure(p.placement, std::get<AdShowError>(p.outcome.failure), message);
            return;
        case Callback::ShowComplete:
            // Lowered before the listener runs, so onShowComplete can start the next show. Only
            // startShow sets the flag, which keeps the count matched with its increment.
            if (p.endsRunningShow)
                --showsRunning_;
            if (auto* l = logCallback(p, p.showListener))
                l->onShowComplete(p.placement, p.outcome.completion);
            return;
    }
}

}  // namespace sf::host
