/*
 * Keeps at most one retry pending: failed() sets it and takeDue() clears it.
 */
#include "platform/ad_pacing.h"

#include <algorithm>

#include "platform/engine.h"

namespace sf {

void AdRetryPacing::failed(const Time& clock) {
    if (waiting_)
        return;
    waiting_ = true;
    dueAt_ = clock.realtimeSinceStartup() + nextWait_;
    // Successive waits are 1, 2, 4, 8, 16, 32, then 60, as 64 is capped.
    nextWait_ = std::min(nextWait_ * 2, kLongestWait);
}

// A retry already waiting keeps its due time.
void AdRetryPacing::succeeded() {
    nextWait_ = kFirstWait;
}

bool AdRetryPacing::takeDue(const Time& clock) {
    if (!waiting_ || clock.realtimeSinceStartup() < dueAt_)
        return false;
    waiting_ = false;
    return true;
}

}  // namespace sf
