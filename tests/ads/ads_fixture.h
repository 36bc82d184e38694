/*
 * Drives an engine's advertising service from a test and turns each callback into a line of text
 * that can be compared as a string. A test writes its settings first, then asks for a listener, a
 * component on a new scene object that appends to a list kept by the fixture. Requests go through
 * engine().ads(), answers arrive while frames run, and takeCalls() hands over the lines gathered
 * since the last look. Listeners share that one list, so the order between them is kept too.
 */
#pragma once
// An engine with advertising settings written by the test, and a listener component
// that writes every callback it gets into one list, as text.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/ads/host_advertising.h"
#include "platform/ads.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {

class AdRecorder final : public Component,
                         public AdInitializationListener,
                         public AdLoadListener,
                         public AdShowListener {
  public:
    // Borrowed, and set by listener(). note() uses it unchecked, so a recorder added in another
    // way needs it before its first callback.
    std::vector<std::string>* log = nullptr;
    // Like the game: a completed initialisation asks for this placement at once.
    std::string loadOnInitialized;

    void onInitializationComplete() override {
        note("initialization_complete");
        // The request is made while the callback is still running and names this recorder again,
        // so its answer lands in the same list.
        if (!loadOnInitialized.empty())
            engine().ads().load(loadOnInitialized, this);
    }
    void onInitializationFailed(AdInitializationError error, const std::string& message) override {
        note("initialization_failed " + std::string(adErrorName(error)) + " " + message);
    }
    void onAdLoaded(const std::string& placement) override { note("loaded " + placement); }
    void onAdFailedToLoad(const std::string& placement, AdLoadError error,
                          const std::string& message) override {
        note("failed_to_load " + placement + " " + std::string(adErrorName(error)) + " " + message);
    }
    void onShowStart(const std::string& placement) override { note("show_start " + placement); }
    void onShowFailure(const std::string& placement, AdShowError error,
                       const std::string& message) override {
        note("show_failure " + placement + " " + std::string(adErrorName(error)) + " " + message);
    }
    void onShowClick(const std::string& placement) override { note("show_click " + placement); }
    void onShowComplete(const std::string& placement, AdShowCompletion state) override {
        note("show_complete " + placement + " " + std::string(adCompletionName(state)));
    }

  private:
    void note(const std::string& line) { log->push_back(line); }
};

class AdsFixture : public EngineFixture {
  protected:
    void writeAdSettings(const std::string& json) {
        // An ofstream creates no folders, so without this the write would fail silently.
        std::filesystem::create_directories(dataDir_ / "settings");
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the engine can read it.
        std::ofstream(dataDir_ / "settings" / "ads.json") << json;
    }
    host::HostAdvertising& ads() { return static_cast<host::HostAdvertising&>(engine().ads()); }

    AdRecorder& listener(const std::string& name = "Listener") {
        auto* r = engine().scene().createObject(name).addComponent<AdRecorder>();
        r->log = &calls_;
        return *r;
    }
    // The callbacks so far, and the list emptied.
    std::vector<std::string> takeCalls() { return std::exchange(calls_, {}); }

    // Returns the command's own reply, where an empty string means it was carried out. An unknown
    // name fails the test but still returns text, so the caller can go on.
    std::string runCommand(const std::string& name) {
        const auto* run = engine().scriptCommands().run(name);
        EXPECT_NE(run, nullptr) << name;
        return run ? (*run)(engine(), DataValue(DataValue::Record{})) : "no such command";
    }

    std::vector<std::string> calls_;
};

}  // namespace sf::test
