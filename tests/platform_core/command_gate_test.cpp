// One command at a time: what comes while a command runs is kept and runs
// after it, in order, once; or dropped.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/command_gate.h"

namespace {

using plat::CommandGate;
using WhenBusy = CommandGate::WhenBusy;

TEST(CommandGate, CommandsThatComeWhileOneRunsRunAfterItInOrderOnce) {
    CommandGate gate;
    std::vector<std::string> ran;
    const bool atOnce = gate.run([&] {
        ran.push_back("outer begins");
        EXPECT_FALSE(gate.run([&] {
            ran.push_back("first kept");
            // One that comes while a kept one runs waits for it too.
            EXPECT_FALSE(gate.run([&] { ran.push_back("kept by a kept one"); }));
            ran.push_back("first kept ends");
        }));
        EXPECT_FALSE(gate.run([&] { ran.push_back("mouse"); }, WhenBusy::Drop));
        EXPECT_FALSE(gate.run([&] { ran.push_back("greyed meanwhile"); }, WhenBusy::Keep, [] { return false; }));
        EXPECT_FALSE(gate.run([&] { ran.push_back("second kept"); }, WhenBusy::Keep, [] { return true; }));
        EXPECT_EQ(gate.keptCount(), 3u);
        ran.push_back("outer ends");
    });
    EXPECT_TRUE(atOnce);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer begins", "outer ends", "first kept", "first kept ends",
                                             "second kept", "kept by a kept one"}));
    EXPECT_FALSE(gate.busy());
    EXPECT_EQ(gate.keptCount(), 0u);
    ran.clear();
    EXPECT_TRUE(gate.run([&] { ran.push_back("next"); }));
    EXPECT_EQ(ran, std::vector<std::string>{"next"});
}

// The wish is asked when the kept command's turn comes, not when it came.
TEST(CommandGate, AKeptCommandAsksWhetherItIsStillWantedWhenItsTurnComes) {
    CommandGate gate;
    bool enabled = true;
    int runs = 0;
    gate.run([&] {
        gate.run([&] { ++runs; }, WhenBusy::Keep, [&] { return enabled; });
        enabled = false;  // greyed by the running command
    });
    EXPECT_EQ(runs, 0);
}

TEST(CommandGate, AFailingCommandFreesTheGateAndTheKeptOnesRunAfterTheNext) {
    CommandGate gate;
    std::vector<std::string> ran;
    EXPECT_THROW(gate.run([&] {
        gate.run([&] { ran.push_back("kept"); });
        throw std::runtime_error("failed");
    }),
                 std::runtime_error);
    EXPECT_FALSE(gate.busy());
    EXPECT_TRUE(ran.empty());
    gate.run([&] { ran.push_back("next"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "kept"}));
}

}  // namespace
