// The check after a run: the tee that writes every test process's log lines to
// the run's folder, the secrets tests declare there, and the scan of both.

#include "tests/logs/LogScan.h"
#include "tests/logs/TestLogFolder.h"

#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quillora::testing {
namespace {

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// Secrets of this process's own, so that no fixed string could match by chance.
std::string secretTail()
{
    return "-" + std::to_string(::getpid()) + "-x7Qp2Lr9";
}

std::string freshSecret(std::string_view kind)
{
    // The same kind gives the same string for the whole process, so a test can call this again to
    // build what it expects. A forked child would get another one, as its pid differs.
    return std::string(kind) + secretTail();
}

// Points QUILLORA_TEST_LOG_DIR elsewhere, or unsets it, while it lives.
class LogFolderVariable {
public:
    explicit LogFolderVariable(const std::filesystem::path* folder)
    {
        // Copied at once, because the setenv or unsetenv below may invalidate the pointer that
        // getenv returned.
        if (const char* value = std::getenv(name))
            m_saved = value;
        if (folder)
            ::setenv(name, folder->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~LogFolderVariable()
    {
        if (m_saved)
            ::setenv(name, m_saved->c_str(), 1);
        else
            ::unsetenv(name);
    }
    LogFolderVariable(const LogFolderVariable&) = delete;
    LogFolderVariable& operator=(const LogFolderVariable&) = delete;

private:
    static constexpr const char* name = "QUILLORA_TEST_LOG_DIR";
    // Empty when the variable was not set, which the destructor restores by unsetting it; a
    // variable set to an empty string is kept apart from that.
    std::optional<std::string> m_saved;
};

// Tees the debug log into the folder while it lives, as every test executable does.
class Tee {
public:
    explicit Tee(const std::filesystem::path& folder)
        : m_previous(teeIntoFolder(folder, "probe"))
    {
    }
    ~Tee() { log::setSink(std::move(m_previous)); }
    Tee(const Tee&) = delete;
    Tee& operator=(const Tee&) = delete;

private:
    log::Sink m_previous;
};

std::filesystem::path logOf(const TempFolder& folder, pid_t pid)
{
    return folder.path() / ("probe-" + std::to_string(pid) + ".log");
}

TEST(LogTee, AppendsEveryLineAndPassesItOnEvenUnderACapture)
{
    TempFolder folder;
    // Starts before the tee and outlives it, so it shows both what the tee passes on and that a
    // line logged after the tee's end still arrives, though no longer in the file.
    log::LogCapture below;
    {
        Tee tee(folder.path());
        log::debug("probe", "first");
        log::LogCapture above;
        log::debug("probe", "second");
        EXPECT_TRUE(above.contains("probe: second"));
    }
    log::debug("probe", "after the tee");

    EXPECT_EQ(readFile(logOf(folder, ::getpid())), "probe: first\nprobe: second\n");
    EXPECT_EQ(below.text(), "probe: first\nprobe: second\nprobe: after the tee\n");
}

TEST(LogTee, AForkedChildWritesAFileOfItsOwn)
{
    TempFolder folder;
    Tee tee(folder.path());
    log::debug("probe", "parent");
    // The child inherits the parent's tee and opens none itself, so its line can reach a file
    // under its own pid only if the tee notices the change of process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which runs no destructors or exit handlers: it must neither
    // clean up the parent's folder nor carry on with the remaining tests.
    if (child == 0) {
        log::debug("probe", "child");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(readFile(logOf(folder, ::getpid())), "probe: parent\n");
    EXPECT_EQ(readFile(logOf(folder, child)), "probe: child\n");
}

TEST(DeclareSecret, AppendsToTheRunsFolderOrDoesNothingWithoutOne)
{
    TempFolder folder;
    const auto secrets = folder.path() / ("secrets-" + std::to_string(::getpid()) + ".txt");
    {
        LogFolderVariable unset(nullptr);
        declareSecret(freshSecret("unset"));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    {
        LogFolderVariable set(&folder.path());
        declareSecret(freshSecret("token"));
        declareSecret(freshSecret("verifier"));
    }
    EXPECT_EQ(readFile(secrets), freshSecret("token") + "\n" + freshSecret("verifier") + "\n");
}

struct File {
    std::string name;
    std::string text;
};

struct Finding {
    std::string log; // "<log file>:<line>"
    std::string secrets; // "<secrets file>:<line>"
    bool encoded = false;
};

struct ScanCase {
    const char* what;
    std::vector<File> files;
    std::vector<Finding> findings;
};

// The secrets of the table; "$token" and "$slashed" stand for them in the
// files, "$encoded" for the second as a query or a form body carries it.
const std::string token = freshSecret("token");
// Holds '/', '+' and '=', which percent-encoding changes, so its plain and encoded forms differ;
// the tail has only characters that encoding leaves alone.
const std::string slashed = freshSecret("a/b+c=d");

std::string withSecrets(std::string text)
{
    // The encoded form is spelled out instead of computed with percentEncode, so an error there
    // would show up as a missing finding.
    const std::pair<const char*, std::string> marks[] = {
        { "$token", token }, { "$slashed", slashed }, { "$encoded", "a%2Fb%2Bc%3Dd" + secretTail() } };
    // Each search starts at the beginning again; it ends because no replacement contains a '$'.
    for (const auto& [mark, secret] : marks)
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark))
            text.replace(at, std::string_view(mark).size(), secret);
    return text;
}

class ScanTable : public ::testing::TestWithParam<ScanCase> { };

TEST_P(ScanTable, NamesEveryPlaceASecretStandsAndNeverTheSecret)
{
    TempFolder folder;
    for (const auto& file : GetParam().files)
        writeFile(folder.path() / file.name, withSecrets(file.text));

    const LogScan scan = scanLogFolder(folder.path());

    std::vector<std::string> expected;
    for (const auto& finding : GetParam().findings)
        expected.push_back((folder.path() / finding.log).string() + " holds the secret of "
            + (folder.path() / finding.secrets).string() + (finding.encoded ? ", percent-encoded" : ""));
    EXPECT_EQ(scan.findings, expected);
    for (const auto& finding : scan.findings) {
        EXPECT_EQ(finding.find(token), std::string::npos) << finding;
        EXPECT_EQ(finding.find(slashed), std::string::npos) << finding;
    }
}

INSTANTIATE_TEST_SUITE_P(LogScan, ScanTable, ::testing::Values(
    ScanCase { "clean", {
        { "secrets-1.txt", "$token\n" },
        { "net_tests-1.log", "http: GET /ok\nhttp: 200\n" } }, {} },
    ScanCase { "a secret in a line", {
        { "secrets-1.txt", "short\n$token\n" },
        { "net_tests-1.log", "http: GET /ok\nhttp: oauth_token=$token\n" } },
        { { "net_tests-1.log:2", "secrets-1.txt:2" } } },
    ScanCase { "every line and file it stands in", {
        { "secrets-1.txt", "$slashed\n" },
        { "secrets-2.txt", "$token\r\n" },
        { "app_tests-3.log", "sign: $token and $token\n" },
        { "net_tests-4.log", "ok\nok\nbody: $token&$slashed\n" } },
        { { "app_tests-3.log:1", "secrets-2.txt:1" },
          { "net_tests-4.log:3", "secrets-1.txt:1" },
          { "net_tests-4.log:3", "secrets-2.txt:1" } } },
    ScanCase { "percent-encoded", {
        { "secrets-1.txt", "$slashed\n" },
        { "net_tests-1.log", "reply: oauth_token_secret=$encoded\n" } },
        { { "net_tests-1.log:1", "secrets-1.txt:1", true } } },
    ScanCase { "short lines are no secrets", {
        { "secrets-1.txt", "200\nGET\n1234567\n" },
        { "net_tests-1.log", "http: GET 200 1234567\n" } }, {} },
    ScanCase { "other files are not logs", {
        { "secrets-1.txt", "$token\n" },
        { "net_tests-1.log", "ok\n" },
        { "notes.txt", "$token\n" } }, {} }
), [](const auto& param) {
    // GoogleTest accepts only letters, digits and underscores here, and each name must be unique:
    // "percent-encoded" becomes "percent_encoded".
    std::string name;
    for (char c : std::string(param.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

struct ScanRun {
    // Stays -1 when the pipe or the fork fails or the program ends by a signal, so it equals
    // neither exit status the tests expect.
    int status = -1;
    std::string output;
};

// Runs the check after a run, as ctest does, on the folder.
ScanRun runScan(const std::filesystem::path& folder)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    // Getting past execl means that it failed; status 127 then fails the test, and this copy of
    // the test process goes no further.
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl(QUILLORA_LOG_SCAN, QUILLORA_LOG_SCAN, folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    ScanRun run;
    char buffer[4096];
    // Reading ends when the last write end closes, hence the parent closes its own first. It comes
    // before waitpid: a child that fills the pipe would block and not exit if nobody read.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    // The check for child > 0 matters after a failed fork, as waitpid with -1 would wait for any
    // child.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// A folder as a run leaves it: one test process declared a secret and logged
// the line, through the tee.
void runATest(const TempFolder& folder, const std::string& secret, const std::string& line)
{
    LogFolderVariable set(&folder.path());
    declareSecret(secret);
    Tee tee(folder.path());
    log::debug("probe", line);
}

TEST(LogScanProgram, FailsOnADeclaredSecretInALineNamingThePlaceOnly)
{
    TempFolder folder;
    const std::string secret = freshSecret("verifier");
    runATest(folder, secret, "oauth_verifier=" + secret);

    const ScanRun run = runScan(folder.path());

    EXPECT_EQ(run.status, 1) << run.output;
    const std::string pid = std::to_string(::getpid());
    EXPECT_NE(run.output.find(logOf(folder, ::getpid()).string() + ":1 holds the secret of "
                  + (folder.path() / ("secrets-" + pid + ".txt")).string() + ":1\n"),
        std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(secret), std::string::npos) << run.output;
}

TEST(LogScanProgram, PassesAFolderWhoseLinesHoldNoSecret)
{
    TempFolder folder;
    // The line has the word "verifier" but not the full secret, so the scan has something to look
    // for and must still find nothing.
    runATest(folder, freshSecret("verifier"), "oauth_verifier received");

    const ScanRun run = runScan(folder.path());

    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(LogScanProgram, FailsAFolderWithoutALogFile)
{
    TempFolder empty;
    TempFolder secretsOnly;
    {
        LogFolderVariable set(&secretsOnly.path());
        declareSecret(freshSecret("token"));
    }
    // The first two folders exist without a log file, the third does not exist; the scan words
    // these findings differently, but both quote the path, which the check of the output relies
    // on.
    for (const auto& folder : { empty.path(), secretsOnly.path(), empty.path() / "absent" }) {
        const ScanRun run = runScan(folder);

        EXPECT_EQ(run.status, 1) << folder << ": " << run.output;
        EXPECT_NE(run.output.find("\"" + folder.string() + "\""), std::string::npos) << run.output;
    }
}

}
}
