/*
 * Checks which folders EnsurePrivateFolder creates, accepts or refuses, and where
 * PrivateTempFolder places the folder whose path it returns. Each test works inside its own
 * TempFolder, and the PrivateTempFolder tests also set environment variables through ScopedEnv,
 * which puts the old values back at the end of the test. ModeOf reads back the permission bits
 * that the tests compare with 0700 or 0755.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <drillbook/lessonfolder/PrivateFolder.h>
#include "TestFolders.h"

namespace drillbook::host {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempFolder;

// Uses lstat, so a symbolic link would report its own mode and not its target's. When lstat fails,
// the zeroed struct yields 0, which matches neither mode the tests expect.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(PrivateFolder, IsCreatedForThisUserOnlyAndAcceptedAgain) {
    TempFolder temp;
    const auto folder = temp.Path() / "private";
    EnsurePrivateFolder(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_NO_THROW(EnsurePrivateFolder(folder));
}

TEST(PrivateFolder, RefusesWhatOthersCouldUseOrRedirect) {
    TempFolder temp;
    const auto open = temp.Path() / "open";
    // The umask can narrow the mode that create_directory gives, so chmod sets the exact bits
    // afterwards.
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0755);
    const auto target = temp.Path() / "target";
    std::filesystem::create_directory(target);
    ::chmod(target.c_str(), 0700);
    const auto link = temp.Path() / "link";
    std::filesystem::create_directory_symlink(target, link);
    const auto file = temp.Write("file", "x");

    struct Row {
        const char* name;
        std::filesystem::path path;
    } rows[] = {{"a folder others may enter", open},
                {"a symbolic link to a private folder", link},
                {"a plain file", file},
                {"a folder below a missing one", temp.Path() / "missing" / "private"}};
    for (const Row& row : rows) {
        EXPECT_THROW(EnsurePrivateFolder(row.path), std::runtime_error) << row.name;
    }
    EXPECT_EQ(ModeOf(open), 0755u) << "a refused folder is left as it was";
}

TEST(PrivateTempFolder, LiesUnderTheRuntimeDirectoryWhenItIsSet) {
    TempFolder temp;
    ScopedEnv runtime("XDG_RUNTIME_DIR", temp.Path().string());
    const std::string folder = PrivateTempFolder();
    EXPECT_EQ(folder, (temp.Path() / "drillbook").string() + "/");
    EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST(PrivateTempFolder, FallsBackToTheSystemTemporaryFolderPerUser) {
    TempFolder temp;
    // A relative path must count as not set, so that the lookup goes on to TMPDIR.
    ScopedEnv runtime("XDG_RUNTIME_DIR", "relative/not/allowed");
    ScopedEnv tmpdir("TMPDIR", temp.Path().string());
    const std::string folder = PrivateTempFolder();
    EXPECT_EQ(folder, (temp.Path() / ("drillbook-" + std::to_string(::geteuid()))).string() + "/");
    EXPECT_EQ(ModeOf(folder), 0700u);
}

}  // namespace
}  // namespace drillbook::host
