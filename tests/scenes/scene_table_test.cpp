// The scene table: indices dense and unique, every scene builds headless, the README's
// scene list is the table.
#include "scenes/scene_table.h"
#include "platform/core/objects.h"
#include "platform/core/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/game_fixture.h"

namespace {

// Checks the scene table from three sides: its own order, the scenes it builds and the README that
// lists them. A scene's position in the table must equal its buildIndex, with MainScene at 0. The
// parameterized test relies on positions too, taking one as its parameter to load that scene by
// name and run it for 30 frames.
TEST(SceneTable, NamesAreUniqueAndIndicesDenseFromTheMenu) {
  const auto table = echopet::SceneTable();
  ASSERT_FALSE(table.empty());
  EXPECT_STREQ(table[0].name, "MainScene");
  std::set<std::string> names;
  for (size_t i = 0; i < table.size(); ++i) {
    // Position and index must agree exactly, which rules out gaps and duplicates together: the
    // third entry has to carry 2.
    EXPECT_EQ(table[i].buildIndex, int(i)) << table[i].name;
    EXPECT_TRUE(names.insert(table[i].name).second) << table[i].name << " is listed twice";
    EXPECT_TRUE(table[i].build) << table[i].name << " has no builder";
  }
}

class EveryScene : public eptest::GameTest, public testing::WithParamInterface<int> {};

TEST_P(EveryScene, BuildsHeadlessAndRunsWithoutAnError) {
  const echopet::SceneEntry& scene = echopet::SceneTable()[GetParam()];
  Load(scene.name);
  Step(30);
  EXPECT_EQ(ep::scenes::ActiveName(), scene.name);
  EXPECT_EQ(engine->scenes().activeBuildIndex(), scene.buildIndex);
  EXPECT_FALSE(engine->world().objects().empty());
  for (const ep::logging::Line& line : log.lines()) EXPECT_FALSE(line.error) << line.text;
}

// The range comes from the table's size, so a new entry gets its own test, named after the scene,
// without a change here.
INSTANTIATE_TEST_SUITE_P(Table, EveryScene, testing::Range(0, int(echopet::SceneTable().size())),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(echopet::SceneTable()[info.param].name);
                         });

TEST(SceneTable, TheReadmeListsExactlyTheTablesScenes) {
  std::ifstream readme(ECHOPET_SOURCE_DIR "/README.md");
  ASSERT_TRUE(readme) << "README.md not found";
  std::string line;
  // The empty body is intended: the loop only moves forward until line holds the table row that
  // begins with the --scene option.
  while (std::getline(readme, line) && line.rfind("| `--scene NAME`", 0) != 0) {
  }
  ASSERT_FALSE(line.empty()) << "the README has no --scene row";
  // Searching from 2 passes the bar at position 0 and finds the one that closes the first cell, so
  // the option's own text is left out.
  const std::string listed = line.substr(line.find('|', 2));
  std::set<std::string> inReadme;
  // Matches only letters between backticks, so a scene name with a digit or underscore would not
  // be picked up from the README.
  const std::regex name("`([A-Za-z]+)`");
  for (auto it = std::sregex_iterator(listed.begin(), listed.end(), name);
       it != std::sregex_iterator(); ++it)
    inReadme.insert((*it)[1]);
  std::set<std::string> inTable;
  for (const echopet::SceneEntry& scene : echopet::SceneTable()) inTable.insert(scene.name);
  EXPECT_EQ(inReadme, inTable);
}

}  // namespace
