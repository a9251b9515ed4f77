// Opening the real sound device on a machine without one: the sound libraries' own chatter stays
// off the terminal and the failure comes back as one line of ours that says why.
#include <gtest/gtest.h>

#include <string>

#include "engine/backends/openal/OpenAlBackend.h"
#include "engine/core/Log.h"

using engine::al::OpenAlBackend;

namespace {

TEST(OpenAlDevice, WithoutASoundCardTheDriversPrintNothingAndTheReasonIsOurs) {
    engine::LogCapture log;
    testing::internal::CaptureStderr();
    std::string error;
    auto backend = OpenAlBackend::OpenDevice(error);
    const std::string printed = testing::internal::GetCapturedStderr();
    if (backend) GTEST_SKIP() << "this machine has a sound device: " << backend->DeviceName();
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("AL lib"), std::string::npos) << printed;
    EXPECT_EQ(printed, "") << "the sound libraries wrote to stderr";
    EXPECT_EQ(error.rfind("no sound device could be opened", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Kept out of our log too while the device opens: the caller's one warning is the message.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
