#pragma once
// The debug console: every line goes to the event log, and to standard error unless the
// run keeps it quiet (tests, benchmarks, the bake).

#include <string_view>

#include "host/core/event_log.h"

namespace sf::host {

class Console {
  public:
    Console(EventLog& events, bool toStderr) : events_(events), toStderr_(toStderr) {}
    void log(std::string_view line);

  private:
    EventLog& events_;
    bool toStderr_;
};

}  // namespace sf::host
