#include "tests/peers/HeadlessChromium.h"

namespace quillora::testing {

HeadlessChromium::HeadlessChromium(const std::string& url)
    // Tests run as root here, where Chromium's sandbox cannot start.
    : m_process({ kPath, "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--user-data-dir=" + m_profile.path().string(),
                    "--dump-dom", url },
          ChildStreams {}, SIGKILL)
{
}

}
