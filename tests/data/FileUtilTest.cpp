/*
 * Checks how a file is copied between folders, how a damaged database is set aside and how
 * temporary files of interrupted copies are cleared. The tests build throwaway folders, make the
 * call, then compare the result with what is left on disk, by name and by content, and mostly with
 * the log too. A log capture has to be started before the call whose lines it is to hold. Bodies
 * that give up root or meet a FIFO run in a child process, which hands back only whether its
 * checks held.
 */
#include "data/FileUtil.h"
#include "platform/core/Log.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace quillora {
namespace {

using test::TempFolder;

// 65,559 bytes: 64 KiB of one letter and a tail of 23 bytes that differs, so a copy that stops at
// the 64 KiB mark is not mistaken for a whole one.
const std::string shipped = std::string(64 * 1024, 'S') + "end of the shipped file";
const std::string older = "an older working copy";

TEST(CopyFile, ResultsAndDestinationFollowSourceAndOverwriteFlag)
{
    struct Case {
        const char* name;
        bool sourceThere;
        bool destinationThere;
        bool overwrite;
        CopyResult result;
        // What the destination holds afterwards; nothing means that no file may be there at all.
        std::optional<std::string> destinationAfter;
    };
    const Case cases[] = {
        {"no source", false, false, false, CopyResult::SourceMissing, std::nullopt},
        {"no source, overwrite on", false, true, true, CopyResult::SourceMissing, older},
        {"first copy", true, false, false, CopyResult::Copied, shipped},
        {"already there", true, true, false, CopyResult::AlreadyThere, older},
        {"overwrite on", true, true, true, CopyResult::Copied, shipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh folders for each case, so no file of an earlier case can decide the result of a
        // later one.
        TempFolder resources;
        TempFolder documents;
        if (c.sourceThere)
            resources.write("hebrewDB", shipped);
        if (c.destinationThere)
            documents.write("hebrewDB", older);
        EXPECT_EQ(copyFile("hebrewDB", resources, "hebrewDB", documents, c.overwrite), c.result);
        if (c.destinationAfter)
            EXPECT_TRUE(test::sameBytes(documents.read("hebrewDB"), *c.destinationAfter));
        else
            EXPECT_FALSE(doesFileExist("hebrewDB", documents));
        // No temporary file is left beside the destination.
        EXPECT_EQ(documents.names().size(), c.destinationAfter ? 1u : 0u);
    }
}

TEST(CopyFile, SourceMissingIsLogged)
{
    TempFolder resources;
    TempFolder documents;
    log::LogCapture log;
    EXPECT_EQ(copyFile("hebrewDB", resources, "hebrewDB", documents, false), CopyResult::SourceMissing);
    // The whole path is looked for, not just the name, so the line tells which folder lacked the
    // file.
    EXPECT_TRUE(log.contains((resources.path() / "hebrewDB").string())) << log.text();
}

TEST(CopyFile, DestinationFolderThatCannotBeWrittenFailsAndLeavesNothing)
{
    TempFolder resources;
    TempFolder parent;
    resources.write("hebrewDB", shipped);
    // A plain file where the folder should be: nothing can be made inside it,
    // even by root.
    parent.write("documents", "not a folder");
    const DiskFolder documents(parent.path() / "documents");

    log::LogCapture log;
    // Failed, not SourceMissing: the source is readable here and only the destination side is
    // broken.
    EXPECT_EQ(copyFile("hebrewDB", resources, "hebrewDB", documents, false), CopyResult::Failed);
    EXPECT_TRUE(log.contains((parent.path() / "documents" / "hebrewDB").string())) << log.text();
    // The plain file in the folder's place must come through untouched, with nothing new beside
    // it.
    EXPECT_EQ(parent.names(), std::vector<std::string>{"documents"});
    EXPECT_EQ(parent.read("documents"), "not a folder");
}

TEST(CopyFile, CopyThatFailsPartWayLeavesNoPartialFile)
{
    struct Case {
        const char* name;
        bool destinationThere;
        bool overwrite;
    };
    const Case cases[] = {
        {"first launch", false, false},
        {"over an older file", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder resources;
        TempFolder documents;
        resources.write("hebrewDB", shipped);
        if (c.destinationThere)
            documents.write("hebrewDB", older);

        log::LogCapture log;
        // Declared outside the block so that the limit ends before the checks, and before the next
        // case writes its source of 65,559 bytes in full.
        CopyResult result;
        {
            // Half of 65,559 is 32,779 bytes, so the copy can start writing and then fails in the
            // middle, with the system's "File too large".
            test::FileSizeLimit limit(shipped.size() / 2);
            result = copyFile("hebrewDB", resources, "hebrewDB", documents, c.overwrite);
        }
        EXPECT_EQ(result, CopyResult::Failed);
        EXPECT_TRUE(log.contains("File too large")) << log.text();
        // An older file must survive byte for byte, which rules out writing over it in place: it
        // may give way only to a finished copy. The list of names also shows that no temporary
        // file stayed behind.
        if (c.destinationThere) {
            EXPECT_EQ(documents.names(), std::vector<std::string>{"hebrewDB"});
            EXPECT_EQ(documents.read("hebrewDB"), older);
        } else {
            EXPECT_EQ(documents.names(), std::vector<std::string>{});
        }
    }
}

TEST(FileUtil, KeepDatabaseAsideMovesTheFileAndItsJournal)
{
    TempFolder documents;
    documents.write("SettingsStore.db", "damaged");
    documents.write("SettingsStore.db-journal", "journal");

    const auto first = keepDatabaseAside("SettingsStore.db", documents);
    ASSERT_TRUE(first);
    // Only the fixed start of the name is compared; the rest differs from run to run.
    EXPECT_TRUE(first->starts_with("SettingsStore.db.damaged-")) << *first;
    EXPECT_EQ(documents.read(*first), "damaged");
    // The journal takes the new database name plus "-journal", because SQLite looks for a rollback
    // journal under exactly that name.
    EXPECT_EQ(documents.read(*first + "-journal"), "journal");
    EXPECT_FALSE(doesFileExist("SettingsStore.db", documents));
    EXPECT_FALSE(doesFileExist("SettingsStore.db-journal", documents));

    // A second damaged file within the same second gets a name of its own.
    documents.write("SettingsStore.db", "damaged again");
    // This time there is no journal beside the database, and the move has to succeed without one.
    const auto second = keepDatabaseAside("SettingsStore.db", documents);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_EQ(documents.read(*first), "damaged");
    EXPECT_EQ(documents.read(*second), "damaged again");

    log::LogCapture log;
    EXPECT_FALSE(keepDatabaseAside("missing", documents));
    EXPECT_TRUE(log.contains("missing")) << log.text();
}

// Runs `body` as a user without the right to read others' files, as the app
// runs on a phone; root, which these tests may run as, reads every file.
::testing::AssertionResult asUnprivileged(const std::function<bool()>& body)
{
    // A process that has given up root cannot take it back, so the change is made in a child and
    // the tests after this one keep their rights.
    return test::finishesInChild([&body] {
        // The group goes first: once the user is no longer root, setgid would be refused. If
        // either step fails, the body is not run and the child reports the failure. A process that
        // is not root to begin with runs the body as it is.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return test::holds(false, "became an unprivileged user");
        return body();
    });
}

// A source that is there but cannot be read is not called missing: the line
// says what is true of it.
TEST(CopyFile, SourceThatCannotBeReadIsSaidToBeSo)
{
    TempFolder resources;
    TempFolder documents;
    std::filesystem::create_directories(resources.path() / "folder");
    test::makeFifo(resources.path() / "fifo");
    resources.write("locked", shipped);
    // No permission bits at all, which stops an ordinary user but not root; hence the unprivileged
    // child below.
    std::filesystem::permissions(resources.path() / "locked", std::filesystem::perms::none);
    // The unprivileged user may look into both folders and write the documents.
    std::filesystem::permissions(resources.path(), std::filesystem::perms::all);
    std::filesystem::permissions(documents.path(), std::filesystem::perms::all);

    struct Case {
        const char* name;
        CopyResult result;
        std::string logged;
    };
    const Case cases[] = {
        {"missing", CopyResult::SourceMissing, "source missing: " + (resources.path() / "missing").string()},
        {"folder", CopyResult::Failed, "cannot read " + (resources.path() / "folder").string() + " (a folder, not a file)"},
        {"fifo", CopyResult::Failed, "cannot read " + (resources.path() / "fifo").string() + " (a FIFO, not a file)"},
        {"locked", CopyResult::Failed, "cannot read " + (resources.path() / "locked").string() + " (permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(asUnprivileged([&] {
            // Captured inside the body, since the line is logged in the child and not in the test
            // process.
            log::LogCapture log;
            const CopyResult result = copyFile(c.name, resources, "hebrewDB", documents, false);
            // The captured text would be lost with the child, so it is printed there when the
            // expected line is not in it.
            if (!log.contains(c.logged))
                std::fprintf(stderr, "logged: %s", log.text().c_str());
            return test::holds(result == c.result, "the result") && test::holds(log.contains(c.logged), c.logged);
        }));
        // Looked up from the test process after the child has ended: a source that fails in
        // whatever way leaves neither a destination nor a temporary file.
        EXPECT_EQ(documents.names(), std::vector<std::string>{});
    }
}

// With overwrite off, whatever is at the destination's name stays, even when
// it cannot be read.
TEST(CopyFile, DestinationThatIsThereButNoFileIsNeverReplaced)
{
    TempFolder resources;
    resources.write("hebrewDB", shipped);
    TempFolder withFifo;
    test::makeFifo(withFifo.path() / "hebrewDB");
    TempFolder withFolder;
    // The inner folder shows at the end that the contents were kept too, not just the name.
    std::filesystem::create_directories(withFolder.path() / "hebrewDB" / "inside");
    for (const TempFolder* documents : {&withFifo, &withFolder}) {
        const TempFolder& folder = *documents;
        EXPECT_TRUE(test::finishesInChild([&] {
            log::LogCapture log;
            // The name is taken, yet doesFileExist says no, as it counts only readable files. A
            // copy that relied on that answer alone would go on to replace the entry, so the
            // result must be Failed, neither Copied nor AlreadyThere.
            return test::holds(!doesFileExist("hebrewDB", folder), "it does not count as existing") &&
                   test::holds(copyFile("hebrewDB", resources, "hebrewDB", folder, false) == CopyResult::Failed,
                               "the copy fails") &&
                   test::holds(log.contains("which is there but cannot be read"), "the log says why");
        }));
        EXPECT_EQ(folder.names(), std::vector<std::string>{"hebrewDB"});
    }
    EXPECT_TRUE(std::filesystem::is_fifo(withFifo.path() / "hebrewDB"));
    EXPECT_TRUE(std::filesystem::is_directory(withFolder.path() / "hebrewDB" / "inside"));
}

// Only the temporary files of copies to the name that were cut short go; a
// copy still being written by another copy of the app holds a lock and stays.
TEST(FileUtil, RemoveStaleCopiesTakesOnlyCopiesCutShort)
{
    TempFolder documents;
    // Each ends in six letters or digits, the form mkstemp gives the part of a name it fills in.
    const std::vector<std::string> stale = {"hebrewDB.partial-Ab12Cd", "hebrewDB.partial-zzzzzz"};
    const std::vector<std::string> kept = {
        "hebrewDB",
        "hebrewDB.partial-Ab12C",      // not a name mkstemp makes
        "hebrewDB.partial-Ab12Cd.txt", // nor this
        "hebrewDB.partial-Ab-2Cd",     // nor this
        "SettingsStore.db.partial-Ab12Cd",
        "hebrewDB.damaged-20250101T000000Z",
        "hebrewDB.partial-Locked",
    };
    for (const auto& name : stale)
        documents.write(name, "half a copy");
    for (const auto& name : kept)
        documents.write(name, "keep");
    // "Folder", "Linked" and "Locked" are six letters each, so these names fit the pattern like
    // the stale ones. Only what the entry is, or the lock on it, can keep it. The link leads to a
    // regular file, so a check that followed it would take it for a copy.
    std::filesystem::create_directories(documents.path() / "hebrewDB.partial-Folder");
    std::filesystem::create_symlink(documents.path() / "hebrewDB", documents.path() / "hebrewDB.partial-Linked");

    // Another copy of the app in the middle of its copy.
    const RegularFile writing = RegularFile::open(documents.path() / "hebrewDB.partial-Locked", O_RDWR);
    ASSERT_TRUE(writing);
    // An flock lock belongs to the open file, not to the process, so an open made by
    // removeStaleCopies meets it as a stranger's even within this one process. `writing` has to
    // stay open until that call is over.
    ASSERT_EQ(::flock(writing.fd(), LOCK_EX | LOCK_NB), 0);

    log::LogCapture log;
    // Two stale names, so two removals and two log lines: the entries that stay are passed over in
    // silence.
    EXPECT_EQ(removeStaleCopies("hebrewDB", documents), 2);
    EXPECT_EQ(test::lineCount(log.text()), 2u) << log.text();
    for (const auto& name : stale) {
        EXPECT_FALSE(std::filesystem::exists(documents.path() / name)) << name;
        EXPECT_TRUE(log.contains(name)) << log.text();
    }
    // Reading the content back also shows that no kept file was emptied or rewritten. The locked
    // one can be read because flock is only advisory.
    for (const auto& name : kept)
        EXPECT_EQ(documents.read(name), "keep") << name;
    EXPECT_TRUE(std::filesystem::is_directory(documents.path() / "hebrewDB.partial-Folder"));
    EXPECT_TRUE(std::filesystem::is_symlink(documents.path() / "hebrewDB.partial-Linked"));
}

}
}
