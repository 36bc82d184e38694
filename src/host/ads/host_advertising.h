#pragma once
// Our own advertising service. Answers are queued and delivered at the start of a later
// frame, in the order they fall due. Each call takes the next scripted answer of its
// kind from the settings; when those run out the service answers as itself: it checks
// its state (initialised, placement loaded, nothing showing), and a show that passes
// the checks puts the stand-in advert on screen, or completes at once when the settings
// have none.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/ads/ad_settings.h"
#include "host/ads/stand_in_advert.h"
#include "host/core/event_log.h"
#include "host/core/host_service.h"
#include "host/data/game_data.h"
#include "platform/ads.h"
#include "platform/engine.h"

namespace sf::host {

class HostAdvertising final : public Advertising, public HostService {
  public:
    // Settings come from the data folder; callbacks are timed by the clock's real time
    // and every call and answer is recorded in `events`.
    HostAdvertising(const GameData& data, const Time& clock, EventLog& events);

    // `file` when given (it must exist), else data/settings/ads.json of the data folder
    // when present, else the defaults of AdSettings. The error names file and entry.
    std::string loadSettings(const std::filesystem::path& file);

    // Advertising
    void initialize(std::string_view gameId, bool testMode,
                    AdListener<AdInitializationListener> listener) override;
    void load(std::string_view placementId, AdListener<AdLoadListener> listener) override;
    void show(std::string_view placementId, AdListener<AdShowListener> listener) override;
    bool isInitialized() const override { return initialized_; }
    const std::string& gameId(AdPlatform platform) const override;

    // HostService: the stand-in covers the whole screen, so the game is held under it;
    // its countdown and the answers go on in held frames.
    void beginFrame(Scene&) override;
    bool holdsGame() const override { return standIn_.showing(); }
    void heldFrame(Scene& scene) override { beginFrame(scene); }

    // The stand-in advert's buttons; "" or why the press does nothing.
    StandInAdvertView standInAdvert() const;
    std::string pressSkip();
    std::string watchToEnd();
    std::string clickAdvert();

  private:
    enum class Callback {
        InitializationComplete,
        InitializationFailed,
        Loaded,
        FailedToLoad,
        ShowStart,
        ShowFailure,
        ShowClick,
        ShowComplete
    };
    struct Pending {
        double due = 0;
        std::uint64_t order = 0;
        Callback callback = Callback::InitializationComplete;
        std::string placement;
        AdOutcome outcome;
        AdListener<AdInitializationListener> initListener;
        AdListener<AdLoadListener> loadListener;
        AdListener<AdShowListener> showListener;
        // The end of a scripted or instant show, which blocks other shows until then.
        bool endsRunningShow = false;
    };

    double now() const;
    Pending& queue(Callback callback, double delay, std::string placement = {},
                   AdOutcome outcome = {});
    static std::optional<AdOutcome> nextScripted(const std::vector<AdOutcome>& list,
                                                 std::size_t& next);
    void startShow(const std::string& placement, const AdOutcome& outcome,
                   AdListener<AdShowListener> listener);
    void finishStandIn(AdShowCompletion completion);
    void deliver(const Pending& p);
    // Logs the answer; returns the listener to call, or nullptr when it is gone.
    template <class Interface>
    Interface* logCallback(const Pending& p, const AdListener<Interface>& listener);

    const GameData& data_;
    const Time& clock_;
    EventLog& events_;
    AdSettings settings_;
    std::size_t nextInitialize_ = 0;
    std::size_t nextLoad_ = 0;
    std::size_t nextShow_ = 0;
    std::vector<Pending> pending_;
    std::uint64_t queued_ = 0;
    bool initialized_ = false;
    bool testMode_ = false;
    std::set<std::string, std::less<>> loaded_;
    // Scripted or instant shows between their call and their end.
    int showsRunning_ = 0;
    StandInAdvert standIn_;
};

}  // namespace sf::host
