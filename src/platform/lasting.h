#pragma once
// Counts that outlive their scene, such as the run's health, the power charges and
// the experience total. The host keeps them for as long as it runs (a new host starts
// with none, so tests and several hosts in one process never share them), and each
// is tied to a preference key: reloaded from the key when the behaviour that owns it
// starts, and written back to the key at every change, so that the key and the count
// agree whenever a scene starts.
//
//   static constexpr LastingCount Health{"HealthSave"};
//   void GameControll::onStart() { Health.reload(engine()); }
//   void GameControll::loseOne() { Health.add(engine(), -1); }
//
// A count may differ from its key only while something deletes keys behind its back
// (clearing every save); its owner's next start brings them together again.

#include <string_view>

namespace sf {

class Engine;

// The host's side: one int per key, 0 for a key never set.
class LastingCounts {
  public:
    virtual ~LastingCounts() = default;
    virtual int get(std::string_view key) const = 0;
    virtual void set(std::string_view key, int value) = 0;
};

class LastingCount {
  public:
    constexpr explicit LastingCount(std::string_view key) : key_(key) {}

    std::string_view key() const { return key_; }
    // The value stored under the key (0 when absent) becomes the count, and is returned.
    int reload(Engine& engine) const;
    int get(Engine& engine) const;
    // Sets the count and writes it to its key at once.
    void set(Engine& engine, int value) const;
    void add(Engine& engine, int delta) const;

  private:
    std::string_view key_;
};

}  // namespace sf
