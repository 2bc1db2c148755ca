// Level table reader: record choice by id, values and counts as written,
// data errors naming record and field, and the shipped table itself.
#include "treatment/LevelDefinition.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

using hc::LevelReadResult;

// Binary mode hands the bytes to the reader as they are on disk. A missing file is reported with
// EXPECT, since ASSERT cannot be used in a function that returns a value; the caller then goes on
// with an empty text.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(HC_TEST_DATA_DIR) + "/levels/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture " << name;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Passes the text straight to ReadLevelDefinition, so tests using this helper need no data
// directory set up.
LevelReadResult Read(const std::string& fixture, int level) {
  return hc::ReadLevelDefinition(Fixture(fixture), level);
}

TEST(LevelIntTest, AcceptsSignAndSurroundingBlanksOnly) {
  // The lower limit is written -2147483647 - 1 because 2147483648 does not fit an int, and
  // negating it would give a wider type. The last case passes its length explicitly: without the 2
  // the string would end at the zero byte and become a plain, accepted "5".
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"5", 5},
      {" 2", 2},
      {"7 ", 7},
      {"\t\r\n 12 \n", 12},
      {"+5", 5},
      {"-5", -5},
      {"  -0  ", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"- 5", std::nullopt},
      {"1 2", std::nullopt},
      {"1.0", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"--1", std::nullopt},
      {"5,", std::nullopt},
      {"\xd9\xa1", std::nullopt},  // ARABIC-INDIC DIGIT ONE: decimal ASCII digits only
      {std::string("5\0", 2), std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    // Quotes in the trace make leading and trailing blanks visible when a case fails.
    SCOPED_TRACE("\"" + text + "\"");
    EXPECT_EQ(hc::ParseLevelInt(text), expected);
  }
}

TEST(LevelListTest, SplitsAtEveryCommaWithoutTrimming) {
  EXPECT_EQ(hc::SplitLevelList("4,4,2"), (std::vector<std::string>{"4", "4", "2"}));
  EXPECT_EQ(hc::SplitLevelList("4, 2"), (std::vector<std::string>{"4", " 2"}));
  // Splitting yields one entry more than there are commas, so an empty text gives one empty entry,
  // not an empty list. ParseLevelInt refuses that entry.
  EXPECT_EQ(hc::SplitLevelList(""), (std::vector<std::string>{""}));
  EXPECT_EQ(hc::SplitLevelList(",1,"), (std::vector<std::string>{"", "1", ""}));
  EXPECT_EQ(hc::SplitLevelList("1;2 3"), (std::vector<std::string>{"1;2 3"}));
}

TEST(LevelReaderTest, FirstRecordWithTheIdWins) {
  eng::LogCapture log;
  LevelReadResult r = Read("duplicate_ids.xml", 1);
  ASSERT_TRUE(r.ok()) << log.text();
  const hc::LevelDefinition& d = r.definition;
  EXPECT_TRUE(d.recordFound);
  EXPECT_EQ(d.currentCharactersId, 0);  // level 1 is the patient at index 0
  EXPECT_EQ(d.numberOfPhases, 2);
  EXPECT_EQ(d.countTexts, (std::vector<std::string>{"4", "2"}));
  // The counts add up to 6 while seven items are listed: the closing 0 is the camera, which is not
  // part of a phase count.
  EXPECT_EQ(d.phaseQuests, (std::vector<int>{4, 2}));
  EXPECT_EQ(d.thisCharacterItemsIndices, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
  // Both link lists run parallel to the items. Item 1 at position 0 carries 2 here, and item 2 at
  // position 1 carries 1 in the list below; -1 means no link.
  EXPECT_EQ(d.itemDependOnThisItemIndices, (std::vector<int>{2, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(d.itemNeedToBeDoneBeforeIndices, (std::vector<int>{-1, 1, -1, -1, -1, -1, -1}));

  LevelReadResult second = Read("duplicate_ids.xml", 2);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second.definition.currentCharactersId, 1);
  EXPECT_EQ(second.definition.thisCharacterItemsIndices, (std::vector<int>{20, 21, 22, 23}));
}

TEST(LevelReaderTest, IdsAreComparedAsText) {
  // "01", "+2" and " 3" are not the decimal texts of 1, 2 and 3.
  LevelReadResult one = Read("leading_zero.xml", 1);
  ASSERT_TRUE(one.ok());
  EXPECT_EQ(one.definition.thisCharacterItemsIndices, (std::vector<int>{4, 5, 0}));
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    eng::LogCapture log;
    LevelReadResult r = Read("leading_zero.xml", level);
    ASSERT_TRUE(r.ok()) << log.text();
    EXPECT_FALSE(r.definition.recordFound);
    // A level that is not found is still logged, although the read itself succeeds.
    EXPECT_TRUE(log.Contains("no record for level " + std::to_string(level))) << log.text();
  }
}

TEST(LevelReaderTest, NoMatchingRecordGivesAnEmptyLevelNotAnError) {
  eng::LogCapture log;
  LevelReadResult r = Read("duplicate_ids.xml", 9);
  ASSERT_TRUE(r.ok());
  const hc::LevelDefinition& d = r.definition;
  EXPECT_FALSE(d.recordFound);
  // The character index is level minus one, so 9 gives 8 without any record to read it from.
  EXPECT_EQ(d.currentCharactersId, 8);  // the patient is still placed
  EXPECT_EQ(d.numberOfPhases, 0);
  EXPECT_TRUE(d.countTexts.empty());
  EXPECT_TRUE(d.phaseQuests.empty());
  EXPECT_TRUE(d.thisCharacterItemsIndices.empty());
  EXPECT_TRUE(d.itemDependOnThisItemIndices.empty());
  EXPECT_TRUE(d.itemNeedToBeDoneBeforeIndices.empty());
}

TEST(LevelReaderTest, CountsKeepTheirTextAndNeedTheirValue) {
  LevelReadResult spaced = Read("counts.xml", 1);
  ASSERT_TRUE(spaced.ok());
  EXPECT_EQ(spaced.definition.numberOfPhases, 2);  // " +2 " is an integer
  // The blank before the 2 survives in the text while phaseQuests holds the parsed 2. Code that
  // looks a count up by its text, as Slots does below, will not match " 2" with "2".
  EXPECT_EQ(spaced.definition.countTexts, (std::vector<std::string>{"4", " 2"}));
  EXPECT_EQ(spaced.definition.phaseQuests, (std::vector<int>{4, 2}));
  EXPECT_EQ(spaced.definition.thisCharacterItemsIndices, (std::vector<int>{10, 11, 12, 13, 14, 15, 0}));

  LevelReadResult six = Read("counts.xml", 2);
  ASSERT_TRUE(six.ok());
  EXPECT_EQ(six.definition.countTexts, (std::vector<std::string>{"6"}));
  EXPECT_EQ(six.definition.phaseQuests, (std::vector<int>{6}));
}

TEST(LevelReaderTest, ExtraEntriesBeyondTheItemsAndPhasesAreIgnored) {
  LevelReadResult r = Read("counts.xml", 3);
  ASSERT_TRUE(r.ok());
  const hc::LevelDefinition& d = r.definition;
  EXPECT_EQ(d.thisCharacterItemsIndices, (std::vector<int>{5}));
  // Neither 7 nor -3 is a listed item here, yet both pass: the reader checks that links are
  // integers, not that they name something. ShippedLevelsTest checks that for the real table.
  EXPECT_EQ(d.itemDependOnThisItemIndices, (std::vector<int>{7}));
  EXPECT_EQ(d.itemNeedToBeDoneBeforeIndices, (std::vector<int>{-3}));
  EXPECT_EQ(d.phaseQuests, (std::vector<int>{1}));
  // The raw texts beyond the phases stay available, unparsed.
  EXPECT_EQ(d.countTexts, (std::vector<std::string>{"1", "x", "", ""}));
}

TEST(LevelReaderTest, ValueIsTheWholeTextInsideTheElement) {
  LevelReadResult r = Read("counts.xml", 4);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.definition.numberOfPhases, 1);
  EXPECT_EQ(r.definition.thisCharacterItemsIndices, (std::vector<int>{31, 0, 32}));
}

// The level is both the id asked for and the position of the record in bad_records.xml, counted
// from 1. Inserting or moving a record there shifts the numbers expected below.
struct ErrorCase {
  int level;
  const char* field;  // named in the log line
  const char* detail;
};

TEST(LevelReaderTest, DataErrorsStopWithALogLineNamingRecordAndField) {
  // Link lists shorter than itemsList are errors, as are fewer counts than phases. Longer ones are
  // accepted, as the test on extra entries shows.
  const ErrorCase cases[] = {
      {1, "numberOfPhases", "child element missing"},
      {2, "itemsPerPhase", "child element missing"},
      {3, "itemsList", "child element missing"},
      {4, "itemDependsOnThisItemList", "child element missing"},
      {5, "itemThatNeedsToBeDoneBeforeThisOne", "child element missing"},
      {6, "itemDependsOnThisItemList", "has 3 entries, itemsList has 4"},
      {7, "itemThatNeedsToBeDoneBeforeThisOne", "has 2 entries, itemsList has 4"},
      {8, "itemsPerPhase", "has 2 entries, numberOfPhases is 3"},
      {9, "itemsList", "entry 3 \"0x3\" is not a decimal integer"},
      {10, "itemsPerPhase", "entry 2 \"two\" is not a decimal integer"},
      {11, "numberOfPhases", "\"1.0\" is not a decimal integer"},
      {12, "itemsList", "entry 5 \"\" is not a decimal integer"},
      {13, "numberOfPhases", "\"-1\" is negative"},
      {14, "itemDependsOnThisItemList", "entry 3 \"9999999999\" is not a decimal integer"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.level);
    // A fresh capture for each case, so that a line logged for an earlier record cannot satisfy
    // the checks on this one.
    eng::LogCapture log;
    LevelReadResult r = Read("bad_records.xml", c.level);
    // Must be fatal, because the lines below dereference r.error.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->field, c.field);
    EXPECT_EQ(r.error->detail, c.detail);
    const std::string record = "level id=\"" + std::to_string(c.level) + "\" (record " + std::to_string(c.level) + ")";
    EXPECT_EQ(r.error->record, record);
    EXPECT_TRUE(log.Contains(record)) << log.text();
    EXPECT_TRUE(log.Contains(std::string("field \"") + c.field + "\"")) << log.text();
    EXPECT_TRUE(log.Contains(c.detail)) << log.text();
  }
}

TEST(LevelReaderTest, RecordWithoutIdStopsTheSearchWhenReached) {
  // A record after it cannot be reached.
  eng::LogCapture log;
  // The search ends at the first match, which is why the cases for levels 1 to 14 do not run into
  // this record.
  LevelReadResult r = Read("bad_records.xml", 15);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error->field, "id");
  EXPECT_EQ(r.error->record, "level without id (record 15)");
  EXPECT_TRUE(log.Contains("level without id (record 15), field \"id\"")) << log.text();
}

TEST(LevelReaderTest, UnreadableTextIsADataErrorNotACrash) {
  // The binary text needs its length of 8, three leading bytes and the five of "<xml>". Built from
  // the pointer alone it would stop at the leading zero byte and merely repeat the empty case.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"broken.xml", Fixture("broken.xml")},
      {"empty", ""},
      {"not xml", "level 1: four tools"},
      {"binary", std::string("\0\xff\xfe<xml>", 8)},
  };
  for (const auto& [name, text] : texts) {
    SCOPED_TRACE(name);
    eng::LogCapture log;
    LevelReadResult r = hc::ReadLevelDefinition(text, 1);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->record, "document");
    EXPECT_TRUE(log.Contains("not readable XML")) << log.text();
  }
  // Far too deep to be level data: refused whole, at once.
  std::string deep = "<xml><level id=\"1\">";
  // The tags are balanced, so depth is what gets the text refused, not broken markup.
  for (int i = 0; i < 200000; ++i) deep += "<numberOfPhases>";
  for (int i = 0; i < 200000; ++i) deep += "</numberOfPhases>";
  deep += "</level></xml>";
  eng::LogCapture log;
  LevelReadResult tooDeep = hc::ReadLevelDefinition(deep, 1);
  ASSERT_FALSE(tooDeep.ok());
  EXPECT_EQ(tooDeep.error->record, "document");
  EXPECT_EQ(tooDeep.error->detail, "elements nested deeper than 64 levels");
  // Well-formed but not a level table: simply no record.
  LevelReadResult other = hc::ReadLevelDefinition("<levels><level id=\"1\"/></levels>", 1);
  ASSERT_TRUE(other.ok());
  // The level element does have id 1 but no children. Had it been taken as a record, the result
  // would be a missing-child error instead of ok.
  EXPECT_FALSE(other.definition.recordFound);
}

// --- the shipped table ---------------------------------------------------------

class ShippedLevelsTest : public ::testing::Test {
 protected:
  std::string oldDataDir;
  void SetUp() override {
    oldDataDir = eng::Resources::DataDir();
    // The cache is cleared after the switch so that a table loaded from another directory is not
    // reused.
    eng::Resources::SetDataDir(HC_DEFAULT_DATA_DIR);
    eng::Resources::ClearCache();
  }
  // Runs after a failed ASSERT as well, and also undoes the directory change made inside
  // MissingResourceIsADataError.
  void TearDown() override {
    eng::Resources::ClearCache();
    eng::Resources::SetDataDir(oldDataDir);
  }
};

// Which entries of itemsList the tool bar places, by the slot sequences of the
// count texts: 'T' tool, 'C' camera, 'V' tool with video lock check.
std::string Slots(const std::string& count) {
  static const std::map<std::string, std::string> slots = {
      {"1", "TC"}, {"2", "TTC"}, {"3", "TCT"}, {"4", "TTTT"}, {"5", "VVVVV"}};
  auto it = slots.find(count);
  // An unknown count gives no slots, which then fails the size check in the walk below.
  return it == slots.end() ? "" : it->second;
}

// Item indices, meaning values found in itemsList, not positions in that list.
constexpr int kCameraIndex = 0;
constexpr int kToothClampIndex = 3;

TEST_F(ShippedLevelsTest, EverySevenPatientsReadsAndCanBeWon) {
  std::map<int, int> owner;  // item index -> level using it
  for (int level = 1; level <= 7; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    eng::LogCapture log;
    LevelReadResult r = hc::LoadLevelDefinition(level);
    ASSERT_TRUE(r.ok()) << log.text();
    const hc::LevelDefinition& d = r.definition;
    ASSERT_TRUE(d.recordFound);
    EXPECT_EQ(d.currentCharactersId, level - 1);
    // Fatal because the walk below indexes phaseQuests by phase.
    ASSERT_EQ(d.phaseQuests.size(), static_cast<size_t>(d.numberOfPhases));
    ASSERT_GE(d.numberOfPhases, 1);
    EXPECT_GE(std::accumulate(d.phaseQuests.begin(), d.phaseQuests.end(), 0), 10) << "a level is won at the tenth";

    // Walk the slots as the tool bar will: every listed item must find a slot,
    // the camera only in a camera slot, the tooth clamp only in the middle of a
    // five-slot phase.
    size_t k = 0;
    bool cameraPlaced = false;
    // Counts "4,2" with items 1,2,3,4,5,6,0 show the walk: TTTT takes 1 to 4, TTC takes 5, 6 and
    // the camera, and k ends at 7. It carries over from phase to phase.
    for (int phase = 0; phase < d.numberOfPhases; ++phase) {
      const std::string slots = Slots(d.countTexts[phase]);
      // The camera slot is not counted: "2" is TTC, three slots for 2 + 1. "3" is TCT, three slots
      // where 3 + 1 are expected, so a shipped level using it fails here.
      EXPECT_EQ(slots.size(), static_cast<size_t>(d.phaseQuests[phase]) + (slots.find('C') != std::string::npos))
          << "phase " << phase << ": its count must be its number of tool slots";
      for (size_t s = 0; s < slots.size() && k < d.thisCharacterItemsIndices.size(); ++s) {
        const int item = d.thisCharacterItemsIndices[k];
        const bool camera = item == kCameraIndex;
        if (slots[s] == 'C') {
          // A mismatch leaves the slot empty and keeps k, so the same item is tried on the next
          // slot. With TTC and items 5, 0, the second T is passed over and the camera lands in C.
          if (!camera) continue;
          cameraPlaced = true;
          EXPECT_EQ(phase, d.numberOfPhases - 1) << "the camera belongs to the last phase";
        } else {
          if (camera) continue;
          if (item == kToothClampIndex) {
            EXPECT_TRUE(slots[s] == 'V' && s == 2) << "the clamp needs the middle five-slot";
          }
        }
        ++k;
      }
    }
    // Items are placed in list order, so one that fits nowhere also holds back those after it.
    EXPECT_EQ(k, d.thisCharacterItemsIndices.size()) << "items left without a slot";
    EXPECT_TRUE(cameraPlaced);

    for (size_t i = 0; i < d.thisCharacterItemsIndices.size(); ++i) {
      const int item = d.thisCharacterItemsIndices[i];
      EXPECT_GE(item, 0);
      // The camera is left out because each level has it. For other items emplace keeps the first
      // owner, so a repeat is caught within one level as well as across levels.
      if (item != kCameraIndex) {
        auto [it, fresh] = owner.emplace(item, level);
        EXPECT_TRUE(fresh) << "item " << item << " already belongs to level " << it->second;
      }
      // Links name tools of the same patient (or -1).
      for (int link : {d.itemDependOnThisItemIndices[i], d.itemNeedToBeDoneBeforeIndices[i]}) {
        if (link == -1) continue;
        EXPECT_NE(std::find(d.thisCharacterItemsIndices.begin(), d.thisCharacterItemsIndices.end(), link),
                  d.thisCharacterItemsIndices.end())
            << "item " << item << " links to " << link;
      }
    }
    // Comparing the two truth values checks both directions: level 7 must list the clamp and the
    // other levels must not.
    EXPECT_EQ(std::find(d.thisCharacterItemsIndices.begin(), d.thisCharacterItemsIndices.end(), kToothClampIndex) !=
                  d.thisCharacterItemsIndices.end(),
              level == 7)
        << "the tooth clamp is the mouth patient's";
  }
  // The scene's item table has no holes: every index up to the highest is used.
  ASSERT_FALSE(owner.empty());
  // Keys are distinct and exclude 0, so their number equals the highest key just when none is
  // skipped: 1, 2, 4 would give 3 against 4. The check above is fatal because rbegin on an empty
  // map is undefined.
  EXPECT_EQ(owner.size(), static_cast<size_t>(owner.rbegin()->first)) << "indices 1.." << owner.rbegin()->first;

  eng::LogCapture log;
  LevelReadResult none = hc::LoadLevelDefinition(8);
  ASSERT_TRUE(none.ok());
  EXPECT_FALSE(none.definition.recordFound);
}

TEST_F(ShippedLevelsTest, MissingResourceIsADataError) {
  // The process id keeps test processes running at the same time from sharing, and deleting, one
  // directory.
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("hc_levels_empty_" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  eng::Resources::SetDataDir(empty.string());
  eng::Resources::ClearCache();
  eng::LogCapture log;
  LevelReadResult r = hc::LoadLevelDefinition(1);
  // Removed before the assertions, since a failing ASSERT returns at once and would leave the
  // directory behind.
  std::filesystem::remove_all(empty);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error->record, "resource \"Levels\"");
  EXPECT_TRUE(log.Contains("resource \"Levels\"")) << log.text();
}

}  // namespace
