#pragma once
// What the bot remembers about scene objects (used, blocked until, opened), held by
// handle: an object that is destroyed drops out, so a new object that comes to sit at
// a destroyed one's address is not taken for it and the run stays the same for a seed.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/game_object.h"
#include "platform/handle.h"

namespace sf {

template <class Value>
class ObjectMarks {
  public:
    const Value* find(const GameObject* object) const {
        for (const auto& [handle, value] : marks_)
            if (object && handle.get() == object)
                return &value;
        return nullptr;
    }
    bool contains(const GameObject* object) const { return find(object) != nullptr; }

    void set(const GameObject* object, Value value = {}) {
        std::erase_if(marks_,
                      [&](const auto& mark) { return !mark.first || mark.first == object; });
        if (object)
            marks_.emplace_back(Handle<const GameObject>(object), std::move(value));
    }
    void clear() { marks_.clear(); }

  private:
    std::vector<std::pair<Handle<const GameObject>, Value>> marks_;
};

}  // namespace sf
