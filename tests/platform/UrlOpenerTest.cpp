/*
 * Runs the SDL URL opener against shell scripts that take the place of the desktop's tools, to see
 * which addresses reach xdg-open. Each case builds a FakeDesktop first, which points PATH at its
 * own folder, then calls openUrl and reads what the scripts appended to two files there. The
 * desktop has to outlive the call and the reading, and its destructor puts PATH back for the next
 * case.
 */
#include "platform/sdl/SdlUrlOpener.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace quillora::testing {
namespace {

// A desktop of the test's own: stand-ins for xdg-mime, which says which
// program takes mail, and xdg-open, which keeps the address it was given,
// first on PATH for the test's process.
class FakeDesktop {
public:
    // A null name writes no xdg-mime, so the question cannot be put at all; an empty one writes a
    // script that answers with a blank line, meaning no program.
    explicit FakeDesktop(const char* mailProgram)
    {
        if (mailProgram)
            script("xdg-mime", std::string("#!/bin/sh\necho '") + mailProgram + "'\necho \"$*\" >> " + asked().string() + "\n");
        script("xdg-open", "#!/bin/sh\necho \"$1\" >> " + opened().string() + "\n");
        // The value is copied before setenv runs, as the pointer from getenv may not outlive a
        // change to the variable.
        const char* path = std::getenv("PATH");
        m_path = path ? path : "";
        ::setenv("PATH", (m_folder.path().string() + ":/nonexistent").c_str(), 1);
    }
    ~FakeDesktop() { ::setenv("PATH", m_path.c_str(), 1); }

    std::filesystem::path asked() const { return m_folder.path() / "asked"; }
    std::filesystem::path opened() const { return m_folder.path() / "opened"; }
    // A file that was never written reads as an empty string, so "" means the script did not run.
    static std::string read(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // xdg-open runs detached from the caller; its line comes a moment later.
    std::string awaitOpened() const
    {
        // Polls for up to 500 x 10 ms, five seconds; after that the empty text goes back and the
        // caller's comparison fails.
        for (int i = 0; i < 500 && read(opened()).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return read(opened());
    }

private:
    void script(const char* name, const std::string& body)
    {
        auto file = m_folder.path() / name;
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is made executable and run.
        std::ofstream(file) << body;
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }

    TempFolder m_folder;
    std::string m_path;
};

TEST(SdlUrlOpener, AMailAddressIsHandedOverOnlyWhenTheDesktopHasAMailProgram)
{
    const std::string mail = "mailto:?subject=Quillora&body=Learning%20Hebrew";
    {
        SCOPED_TRACE("no mail program set up");
        FakeDesktop desktop("");
        EXPECT_FALSE(sdl::SdlUrlOpener().openUrl(mail));
        EXPECT_EQ(FakeDesktop::read(desktop.asked()), "query default x-scheme-handler/mailto\n");
        // Nothing announces that a detached xdg-open was not started, so a stray one gets 200 ms
        // to write its line.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(FakeDesktop::read(desktop.opened()), "");
    }
    {
        SCOPED_TRACE("a mail program set up");
        FakeDesktop desktop("thunderbird.desktop");
        EXPECT_TRUE(sdl::SdlUrlOpener().openUrl(mail));
        EXPECT_EQ(desktop.awaitOpened(), mail + "\n");
    }
    {
        SCOPED_TRACE("a desktop that cannot be asked hands the address on");
        FakeDesktop desktop(nullptr);
        EXPECT_TRUE(sdl::SdlUrlOpener().openUrl(mail));
        EXPECT_EQ(desktop.awaitOpened(), mail + "\n");
    }
    {
        SCOPED_TRACE("a web address goes straight to xdg-open");
        FakeDesktop desktop("");
        EXPECT_TRUE(sdl::SdlUrlOpener().openUrl("https://quillora.app/"));
        EXPECT_EQ(desktop.awaitOpened(), "https://quillora.app/\n");
        // No mail program is set up here either, yet the address went through without the question
        // being asked.
        EXPECT_EQ(FakeDesktop::read(desktop.asked()), "");
    }
}

}
}
