/*
 * Loads text resources from a real folder tree that is written to disk afresh for each test. SetUp
 * creates the files, points the global assets root at them and taps the log, so that error lines
 * gather in errors_; TearDown undoes all of this. The tests check which file answers for a path
 * given without extension, what a folder listing holds and in which order, and that a path leading
 * out of the assets folder is refused with an error.
 */
#include "engine/core/text_resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class TextResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The assets root is global, so the old value is kept for TearDown; without it later tests
        // would look in a deleted folder.
        oldRoot_ = Resources::AssetsRoot();
        // Process id and test name keep the folders of test processes running side by side apart.
        root_ = fs::temp_directory_path() / ("text_resources_test_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        Put("GameLevels/Level1.json", "{\"n\":1}");
        Put("GameLevels/Level2.json", "{\"n\":2}");
        Put("GameLevels/Level10.json", "{\"n\":10}");
        Put("GameLevels/level0.txt", "lower case sorts after upper case");
        Put("GameLevels/Level2.txt", "txt wins over json");
        Put("GameLevels/Level1.json.meta", "not a resource");
        Put("GameLevels/Icon.png", "not text");
        Put("GameLevels/Nested/Level3.json", "not direct");
        Put("Localization/en-GB.xml", "\xEF\xBB\xBF<Language/>");
        Put("Data/blob.bytes", "\xEF\xBB\xBF\x01\x02");
        Put("secret.txt", "outside the folder");
        Resources::SetAssetsRoot((root_ / "assets").string() + "/");
        // The tap captures this, so it must be removed before the fixture is gone.
        tap_ = Log::AddTap([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors_.push_back(line.text);
        });
    }
    void TearDown() override {
        Log::RemoveTap(tap_);
        Resources::SetAssetsRoot(oldRoot_);
        fs::remove_all(root_);
    }
    void Put(const std::string& rel, const std::string& content) {
        // secret.txt lands beside the assets folder, so "../secret" leads to a file that exists
        // and a refusal cannot be mistaken for a missing file.
        fs::path p = rel == "secret.txt" ? root_ / rel : root_ / "assets" / rel;
        fs::create_directories(p.parent_path());
        // Binary mode keeps the bytes as given, and the temporary stream is flushed and closed at
        // the end of the statement.
        std::ofstream(p, std::ios::binary) << content;
    }

    std::string oldRoot_;
    fs::path root_;
    std::vector<std::string> errors_;
    int tap_ = 0;
};

TEST_F(TextResourcesTest, LoadTextByPathWithoutExtension) {
    auto level = Resources::LoadText("GameLevels/Level1");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "Level1");
    EXPECT_EQ(level->path, "GameLevels/Level1");
    EXPECT_EQ(level->text, "{\"n\":1}");
    EXPECT_EQ(level->bytes().size(), level->text.size());
    EXPECT_TRUE(level->file.ends_with("GameLevels/Level1.json"));

    EXPECT_EQ(Resources::LoadText("GameLevels/Level2")->text, "txt wins over json");
    EXPECT_EQ(Resources::LoadText("Localization/en-GB")->text, "<Language/>");  // BOM dropped
    EXPECT_EQ(Resources::LoadText("Data/blob")->bytes().size(), 5u);            // .bytes kept whole
    EXPECT_FALSE(Resources::LoadText("GameLevels/Level99"));
    EXPECT_FALSE(Resources::LoadText("GameLevels/Level1.json"));  // the extension is not part of the name
    EXPECT_FALSE(Resources::LoadText("GameLevels/Icon"));
    // A missing resource is an empty result, not an error.
    EXPECT_TRUE(errors_.empty());
}

TEST_F(TextResourcesTest, LoadAllTextIsDirectAndOrdinal) {
    std::vector<TextAsset> all = Resources::LoadAllText("GameLevels/");
    std::vector<std::string> names;
    for (const TextAsset& a : all) names.push_back(a.path + "|" + a.text.substr(0, 3));
    // Byte order puts "Level1" before its extension "Level10", '1' before '2' and 'L' before 'l'.
    // Both Level2 files are listed, the txt first, while the .meta, the .png and the nested file
    // are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"GameLevels/Level1|{\"n", "GameLevels/Level10|{\"n",
                                               "GameLevels/Level2|txt", "GameLevels/Level2|{\"n",
                                               "GameLevels/level0|low"}));
    EXPECT_TRUE(Resources::LoadAllText("Missing").empty());
    ASSERT_EQ(Resources::LoadAllText("").size(), 0u);  // the root holds folders only
    EXPECT_TRUE(errors_.empty());
}

TEST_F(TextResourcesTest, PathsCannotLeaveTheAssetsFolder) {
    const std::string code = "../../etc/passwd";
    // The last entry is built with its length, 23, because the zero byte inside would otherwise
    // end the string after "Level1".
    const std::string bad[] = {"Localization/" + code,
                               "../secret",
                               "GameLevels/../../secret",
                               "..",
                               "/etc/passwd",
                               (root_ / "secret").string(),
                               "GameLevels\\..\\..\\secret",
                               std::string("GameLevels/Level1\0.json", 23)};
    for (const std::string& p : bad) {
        errors_.clear();
        EXPECT_FALSE(Resources::LoadText(p)) << p;
        EXPECT_TRUE(Resources::LoadAllText(p).empty()) << p;
        // One error comes from LoadText and one from LoadAllText, which is why the list is cleared
        // for each path.
        ASSERT_EQ(errors_.size(), 2u) << p;
        EXPECT_TRUE(errors_[0].starts_with("Bad resource path: ")) << errors_[0];
    }
    EXPECT_TRUE(Resources::IsSafePath("a/..b/c..d/.../x"));  // dots inside names are fine
}

}  // namespace
}  // namespace engine
