/*
 * Changes go to both the host's count and its preference key, while plain reads use the count
 * alone.
 */
#include "platform/lasting.h"

#include "platform/engine.h"

namespace sf {

int LastingCount::reload(Engine& engine) const {
    const int stored = engine.prefs().getInt(key_);
    engine.lasting().set(key_, stored);
    return stored;
}

int LastingCount::get(Engine& engine) const {
    return engine.lasting().get(key_);
}

void LastingCount::set(Engine& engine, int value) const {
    engine.lasting().set(key_, value);
    engine.prefs().setInt(key_, value);
}

// Starts from the current count, not the stored key: 3 with delta -1 writes 2 to both.
void LastingCount::add(Engine& engine, int delta) const {
    set(engine, get(engine) + delta);
}

}  // namespace sf
