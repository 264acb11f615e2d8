#pragma once

#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <thread>

namespace quillora::testing {

// A screen whose waiting work the network services answer from their own
// threads. A real socket needs real waiting: the driver's awaitUntil() waits,
// bounded, and brings each reply to the screen on the interface thread.
class ScreenWorkTest : public ::testing::Test {
protected:
    ScreenWorkTest();

    WorkGroup& work();
    // The screen and all its waiting work go.
    void leaveScreen();
    bool onInterfaceThread() const { return std::this_thread::get_id() == m_interfaceThread; }

    TestDriver driver;

private:
    std::thread::id m_interfaceThread = std::this_thread::get_id();
};

}
