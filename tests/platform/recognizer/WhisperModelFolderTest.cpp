/*
 * Tests how a model's name becomes a folder on disk, and which languages that folder's token file
 * lists. The fixture points the environment at a scratch folder, and tests that need a hub cache
 * build a small one there, so the answers rest on files and variables set here rather than on the
 * machine's own cache. Paths are compared as strings, so Find must return the very spelling the
 * test built.
 */
#include "platform/recognizer/WhisperModelFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../../e2e/host/TestFolders.h"
#include "../audio/ScratchFolder.h"

namespace drillbook::platform {
namespace {

using host::testing_support::ScopedEnv;
namespace fs = std::filesystem;

constexpr char kCommit[] = "169d4a4341b33bc18d8881c4b69c2e104e1cc0af";
constexpr char kOtherCommit[] = "0123456789abcdef0123456789abcdef01234567";

// A hub cache as the standard client lays it out: models--OWNER--NAME/refs/main naming a
// snapshot folder that holds the files.
class WhisperModelFolderTest : public ::testing::Test {
  protected:
    // Puts the stub files under REPOSITORY/snapshots/COMMIT and returns that folder, the path Find
    // is expected to give.
    static fs::path Snapshot(const fs::path& cache, const std::string& commit,
                             const std::string& repository = "models--openai--whisper-tiny") {
        const fs::path snapshot = cache / repository / "snapshots" / commit;
        fs::create_directories(snapshot);
        // The temporary stream closes at the end of its statement, so the file is complete before
        // a test reads it.
        std::ofstream(snapshot / "config.json") << "{}";
        std::ofstream(snapshot / "added_tokens.json") << R"({"<|en|>": 50259, "<|fr|>": 50265})";
        return snapshot;
    }
    static void Ref(const fs::path& cache, const std::string& commit) {
        fs::create_directories(cache / "models--openai--whisper-tiny" / "refs");
        std::ofstream(cache / "models--openai--whisper-tiny" / "refs" / "main") << commit;
    }

    // Must stay declared before hubCache_, which takes its path: members are initialised in order
    // of declaration.
    testing::ScratchFolder scratch_{"drillbook-whisper-folder"};
    ScopedEnv hubCache_{"HF_HUB_CACHE", (scratch_.Path() / "cache").string()};
    // A value from the machine running the tests must not decide the result.
    ScopedEnv hfHome_{"HF_HOME", std::nullopt};
    ScopedEnv model_{"DRILLBOOK_SR_WHISPER_MODEL", std::nullopt};
};

TEST_F(WhisperModelFolderTest, FindsTheSnapshotThatRefsMainNames) {
    const fs::path cache = scratch_.Path() / "cache";
    // Both snapshots hold the same files, so only refs/main can tell them apart.
    Snapshot(cache, kOtherCommit);
    const fs::path named = Snapshot(cache, kCommit);
    Ref(cache, kCommit);
    EXPECT_EQ(WhisperModelFolder::Find("openai/whisper-tiny"), named.string());
}

TEST_F(WhisperModelFolderTest, WithoutRefsTakesTheOnlySnapshotAndNoneOfTwo) {
    const fs::path cache = scratch_.Path() / "cache";
    const fs::path only = Snapshot(cache, kCommit);
    EXPECT_EQ(WhisperModelFolder::Find("openai/whisper-tiny"), only.string());
    // With a second snapshot and no refs/main there is nothing to choose by, so Find must give up
    // rather than pick one.
    Snapshot(cache, kOtherCommit);
    EXPECT_EQ(WhisperModelFolder::Find("openai/whisper-tiny"), std::nullopt);
}

TEST_F(WhisperModelFolderTest, TheCacheIsHfHubCacheElseHfHomeHubElseTheHomeFolders) {
    EXPECT_EQ(WhisperModelFolder::HubCache(), (scratch_.Path() / "cache").string());
    {
        // The block confines these overrides: the HOME case after it needs HF_HOME to have no
        // value again.
        ScopedEnv noCache("HF_HUB_CACHE", std::nullopt);
        ScopedEnv home("HF_HOME", (scratch_.Path() / "hf").string());
        EXPECT_EQ(WhisperModelFolder::HubCache(), (scratch_.Path() / "hf" / "hub").string());
        const fs::path snapshot = Snapshot(scratch_.Path() / "hf" / "hub", kCommit);
        EXPECT_EQ(WhisperModelFolder::Find("openai/whisper-tiny"), snapshot.string());
    }
    ScopedEnv noCache("HF_HUB_CACHE", std::nullopt);
    ScopedEnv home("HOME", (scratch_.Path() / "user").string());
    EXPECT_EQ(WhisperModelFolder::HubCache(),
              (scratch_.Path() / "user" / ".cache" / "huggingface" / "hub").string());
}

TEST_F(WhisperModelFolderTest, AnAbsoluteFolderIsTakenWhenItHoldsAConfig) {
    const fs::path own = scratch_.Path() / "my-model";
    fs::create_directories(own);
    // The folder exists but has no config.json yet, so existence alone is not enough.
    EXPECT_EQ(WhisperModelFolder::Find(own.string()), std::nullopt);
    std::ofstream(own / "config.json") << "{}";
    EXPECT_EQ(WhisperModelFolder::Find(own.string()), own.string());
}

TEST_F(WhisperModelFolderTest, NamesThatCouldReachOutsideTheCacheFindNothing) {
    const fs::path cache = scratch_.Path() / "cache";
    // The folder that "../x" would lead to if its slash were simply turned into "--". As it
    // exists, finding nothing shows that the name itself is refused.
    Snapshot(cache, kCommit, "models--..--x");
    Snapshot(cache, kCommit);
    Ref(cache, "../../../../etc");
    for (const char* name : {"", "whisper-tiny", "../x", "openai/../../etc", "openai/..",
                             "../whisper-tiny", "a/b/c", "openai/whisper tiny", "relative/"}) {
        EXPECT_EQ(WhisperModelFolder::Find(name), std::nullopt) << name;
    }
}

TEST_F(WhisperModelFolderTest, TheModelIsTheOptionElseTheEnvironmentElseTheDefault) {
    EXPECT_EQ(WhisperModelFolder::ModelName(""), WhisperModelFolder::kDefaultModel);
    // An empty option counts as not given, so the environment decides; a non-empty one wins over
    // it.
    ScopedEnv chosen("DRILLBOOK_SR_WHISPER_MODEL", "openai/whisper-base");
    EXPECT_EQ(WhisperModelFolder::ModelName(""), "openai/whisper-base");
    EXPECT_EQ(WhisperModelFolder::ModelName("/models/mine"), "/models/mine");
}

TEST_F(WhisperModelFolderTest, KnowsTheLanguagesOfTheModelsTokens) {
    const fs::path snapshot = Snapshot(scratch_.Path() / "cache", kCommit);
    EXPECT_TRUE(WhisperModelFolder::KnowsLanguage(snapshot.string(), "fr"));
    EXPECT_TRUE(WhisperModelFolder::KnowsLanguage(snapshot.string(), "en"));
    // The stub lists only en and fr. A part of a code, such as "f", must not match, nor may text
    // with quotes and token marks that imitates a stretch of the JSON.
    for (const char* code : {"de", "", "|>\", \"<|fr", "f"})
        EXPECT_FALSE(WhisperModelFolder::KnowsLanguage(snapshot.string(), code)) << code;
}

}  // namespace
}  // namespace drillbook::platform
