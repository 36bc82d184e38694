#pragma once
// Designer-bound events: a list of actions set in the level data (target object,
// operation, optional argument) plus listeners added by code, invoked in order.

#include <functional>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/handle.h"

namespace sf {

class EventList {
  public:
    struct Action {
        Handle<GameObject> target;
        std::string operation;
        std::function<void()> call;
    };

    // Runs the designer's actions, then the code listeners. An action whose target is
    // gone is skipped.
    void invoke() const;
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void addAction(Action action) { actions_.push_back(std::move(action)); }
    void clear() {
        actions_.clear();
        listeners_.clear();
    }
    bool empty() const { return actions_.empty() && listeners_.empty(); }
    const std::vector<Action>& actions() const { return actions_; }

  private:
    std::vector<Action> actions_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace sf
