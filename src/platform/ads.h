#pragma once
// The advertising service: initialise with a game id, load a placement, show it. Every
// answer comes back later through a listener, on the frame thread between frames and
// never inside the call that asked; docs/advertising.md lists the calls, callbacks and
// error names.
//
//   class Player : public Component, public AdInitializationListener, ... {
//       void onStart() override { engine().ads().initialize(gameId, testMode, this); }
//       void onInitializationComplete() override { engine().ads().load(placement, this); }
//   };
//
// Listeners are held by a weak reference: one that is destroyed before its answer
// arrives is simply not called.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/handle.h"

namespace sf {

enum class AdInitializationError { InternalError, InvalidArgument, AdBlockerDetected };

enum class AdLoadError { InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };

enum class AdShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Timeout
};

enum class AdShowCompletion { Completed, Skipped, Undetermined };

// The service's names for its values, such as "NO_FILL" or "SKIPPED"; the game writes
// them into its console lines.
std::string_view adErrorName(AdInitializationError error);
std::string_view adErrorName(AdLoadError error);
std::string_view adErrorName(AdShowError error);
std::string_view adCompletionName(AdShowCompletion state);

class AdInitializationListener {
  public:
    virtual ~AdInitializationListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(AdInitializationError error,
                                        const std::string& message) = 0;
};

class AdLoadListener {
  public:
    virtual ~AdLoadListener() = default;
    virtual void onAdLoaded(const std::string& placementId) = 0;
    virtual void onAdFailedToLoad(const std::string& placementId, AdLoadError error,
                                  const std::string& message) = 0;
};

class AdShowListener {
  public:
    virtual ~AdShowListener() = default;
    virtual void onShowStart(const std::string& placementId) = 0;
    virtual void onShowFailure(const std::string& placementId, AdShowError error,
                               const std::string& message) = 0;
    virtual void onShowClick(const std::string& placementId) = 0;
    virtual void onShowComplete(const std::string& placementId, AdShowCompletion state) = 0;
};

// A listener as the service keeps it: made from any scene component (or other tracked
// object) that implements the interface, and empty once that object is gone.
template <class Interface>
class AdListener {
  public:
    AdListener() = default;
    AdListener(std::nullptr_t) {}
    template <class T>
    requires(std::is_base_of_v<Interface, T>&& std::is_base_of_v<Tracked, T>) AdListener(T* target)
        : target_(target) {
        if (target)
            alive_ = target->lifeToken();
    }

    Interface* get() const { return alive_.expired() ? nullptr : target_; }

  private:
    Interface* target_ = nullptr;
    std::weak_ptr<LifeToken> alive_;
};

// The two stores the game is built for; each has its own game id.
enum class AdPlatform { Android, IOS };

class Advertising {
  public:
    virtual ~Advertising() = default;

    virtual void initialize(std::string_view gameId, bool testMode,
                            AdListener<AdInitializationListener> listener) = 0;
    virtual void load(std::string_view placementId, AdListener<AdLoadListener> listener) = 0;
    virtual void show(std::string_view placementId, AdListener<AdShowListener> listener) = 0;
    // True once an initialisation has been reported complete.
    virtual bool isInitialized() const = 0;

    // The game's account id on a store, from the advertising settings.
    virtual const std::string& gameId(AdPlatform platform) const = 0;
};

}  // namespace sf
