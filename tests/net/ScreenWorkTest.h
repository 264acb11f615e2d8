#pragma once

#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quillora::testing {

// A screen whose waiting work the network services answer from their own
// threads. A real socket needs real waiting, so awaitPosted() waits on the
// engine's wake-up, bounded, until a reply is on its way; a frame then brings
// it to the screen on the interface thread.
class ScreenWorkTest : public ::testing::Test {
protected:
    ScreenWorkTest();
    ~ScreenWorkTest() override;

    WorkGroup& work();
    // The screen and all its waiting work go.
    void leaveScreen();
    // A worker's reply is on its way to the interface thread (false when none came within a few seconds).
    bool awaitPosted();
    bool onInterfaceThread() const { return std::this_thread::get_id() == m_interfaceThread; }

    TestDriver driver;

private:
    std::thread::id m_interfaceThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_posted;
};

}
