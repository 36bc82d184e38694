#include "app/recording.h"

#include <gtest/gtest.h>

namespace sf::app {
namespace {

// A recording is small enough to sit in the stream's buffer until the very end, so a
// full disk is only seen if the write waits for the buffer to go out.
TEST(RecordingTest, FullDiskIsReportedNotTakenForSuccess) {
    Recording recording(7);
    recording.add(3, DataValue::Record{{"do", "quit"}});
    EXPECT_EQ(recording.write("/dev/full"), "/dev/full: cannot write the recording");
}

}  // namespace
}  // namespace sf::app
