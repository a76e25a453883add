/*
 * Checks how the assets directory is chosen and which asset names are accepted. The choice depends
 * on the TT_ASSETS_DIR variable and on the directory given to SetAssetsDirectory, both shared by
 * the whole process, so the tests set both before they look. An override beats the variable, and a
 * variable that names no directory is passed over with a warning.
 */
#include "engine/core/assets_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "support/log_expectations.h"

namespace {

class SceneAssetsPathTest : public ::testing::Test {
 protected:
  // Both settings outlive the test, so leaving them set would redirect the assets of later tests
  // in the same process.
  ~SceneAssetsPathTest() override {
    unsetenv("TT_ASSETS_DIR");
    engine::SetAssetsDirectory("");
  }
};

TEST_F(SceneAssetsPathTest, FindsTheSourceTreesAssetsByDefault) {
  unsetenv("TT_ASSETS_DIR");
  engine::SetAssetsDirectory("");
  EXPECT_TRUE(std::filesystem::is_directory(engine::AssetsDirectory() + "/scenes"));
  EXPECT_EQ(engine::AssetPath("scenes/BootScene.json"), engine::AssetsDirectory() + "/scenes/BootScene.json");
}

TEST_F(SceneAssetsPathTest, TheEnvironmentVariableAndAnOverrideWin) {
  support::TempDir fromEnvironment;
  // The trailing slash must be gone from the result, because paths are made by adding a slash and
  // a name to it.
  setenv("TT_ASSETS_DIR", (fromEnvironment.Path() + "/").c_str(), 1);
  engine::SetAssetsDirectory("");
  EXPECT_EQ(engine::AssetsDirectory(), fromEnvironment.Path());
  engine::SetAssetsDirectory("/somewhere/else/");
  EXPECT_EQ(engine::AssetsDirectory(), "/somewhere/else");
}

TEST_F(SceneAssetsPathTest, AMissingEnvironmentDirectoryFallsBackToTheOthers) {
  support::ExpectLog(engine::LogLevel::Warning, "TT_ASSETS_DIR is not a directory: /no/such/assets; looking elsewhere");
  setenv("TT_ASSETS_DIR", "/no/such/assets", 1);
  engine::SetAssetsDirectory("");
  EXPECT_NE(engine::AssetsDirectory(), "/no/such/assets");
  EXPECT_FALSE(engine::AssetsDirectory().empty());
}

TEST(SceneAssetNameTest, OnlyNamesBelowTheAssetsDirectoryPass) {
  for (const char* good : {"Town1GameScene", "buildings/Hot_dog1", "decor/Snowy-Pine.v2"}) {
    EXPECT_TRUE(engine::IsSafeAssetName(good)) << good;
  }
  // Dots may stand inside a part, as in Snowy-Pine.v2, but the parts . and .. are refused. So are
  // empty parts, as in a//b and a/, and a space, backslash or newline.
  for (const char* bad : {"", "/etc/passwd", "../secret", "a/../../b", "a//b", "a/", "./a", "a b", "a\\b", "a\nb"}) {
    EXPECT_FALSE(engine::IsSafeAssetName(bad)) << bad;
  }
}

}  // namespace
