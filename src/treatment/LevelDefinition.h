#pragma once
// The level table: one <level id="n"> record per patient in the text resource
// "Levels" (an XML document, records at /xml/level). A record says how many
// phases the treatment has, how many slots each phase shows (and how many
// completions it needs), which entries of the play scene's item table belong
// to the patient, in the order the phases consume them, and two dependency
// lists kept beside them.
//
// Reading never throws. A data error (missing child or id, an entry that is
// not an integer, short lists) is logged with the record and the field and
// returned as an error: the level controller must stop its set-up then. A
// level without a record is not an error: it has no phases and no tools.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hc {

/// What reading the record of one level yields for the level controller.
struct LevelDefinition {
  /// Level number - 1: the patient's index in the scene's character table.
  int currentCharactersId = 0;
  int numberOfPhases = 0;
  /// The "itemsPerPhase" entries as written. The layout compares them
  /// literally with "1".."5"; " 2" needs two completions but places nothing.
  std::vector<std::string> countTexts;
  /// Completions each phase needs: countTexts[i] as an integer, i < numberOfPhases.
  std::vector<int> phaseQuests;
  /// Indices into the scene's item table, in the order the phases consume them.
  std::vector<int> thisCharacterItemsIndices;
  /// Parallel to thisCharacterItemsIndices; stored only (the tools carry their own links).
  std::vector<int> itemDependOnThisItemIndices;
  std::vector<int> itemNeedToBeDoneBeforeIndices;
  /// False when the table has no record for the level.
  bool recordFound = false;
};

struct LevelDataError {
  std::string record;  ///< e.g. `level id="3" (record 3)`, or the resource / document
  std::string field;   ///< child or attribute name; empty for document-level errors
  std::string detail;
  /// One line naming the record, the field and what is wrong.
  std::string Describe() const;
};

struct LevelReadResult {
  LevelDefinition definition;          ///< meaningful only when ok()
  std::optional<LevelDataError> error;  ///< set on a data error
  bool ok() const { return !error.has_value(); }
};

/// Resource path of the level table.
inline constexpr const char* kLevelsResource = "Levels";

/// Decimal integer with an optional sign and surrounding white space; none
/// for anything else (empty, inner blanks, other bases, out of int range).
std::optional<int> ParseLevelInt(std::string_view text);
/// Splits at every ",", keeping empty pieces and blanks ("" gives one empty piece).
std::vector<std::string> SplitLevelList(std::string_view text);

/// Reads the record of `levelNumber` from the table text. Errors are logged.
LevelReadResult ReadLevelDefinition(std::string_view xmlText, int levelNumber);
/// Loads the text resource "Levels" and reads the record of `levelNumber`.
LevelReadResult LoadLevelDefinition(int levelNumber);

}  // namespace hc
