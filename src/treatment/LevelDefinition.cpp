/*
 * Reads one level's record from the levels XML into a LevelDefinition. LoadLevelDefinition fetches
 * the text and ReadLevelDefinition picks the first record whose id matches, then checks and
 * converts its fields in order. Bad data ends the read through Fail, which logs the problem and
 * returns a new result, so a half-filled definition never reaches the caller. A level with no
 * record is not an error: it gives a warning and a result without recordFound set.
 */
#include "treatment/LevelDefinition.h"

#include <cstdint>
#include <pugixml.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace hc {
namespace {

// No record needs more than three levels; anything far deeper is not level data.
constexpr int kMaxXmlDepth = 64;

bool NestedTooDeeply(pugi::xml_node root) {
  struct Probe : pugi::xml_tree_walker {
    bool tooDeep = false;
    bool for_each(pugi::xml_node&) override {
      // Depth is 0 for the document's direct children, so a node at depth 64 is the first one
      // refused; text nodes count too. Returning false ends the walk, so a later shallow node
      // cannot reset the flag.
      tooDeep = depth() >= kMaxXmlDepth;
      return !tooDeep;
    }
  } probe;
  root.traverse(probe);  // iterative; stops at the first node too deep
  return probe.tooDeep;
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Entry texts come from outside; keep log lines short and printable.
std::string Quoted(std::string_view s) { return eng::Log::Quote(s, 40); }

// The whole text content of an element: every text and CDATA piece inside it,
// at any depth, in document order (comments and markup contribute nothing).
std::string InnerText(const pugi::xml_node& node) {
  struct Collector : pugi::xml_tree_walker {
    std::string text;
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
      return true;
    }
  } collector;
  // traverse is not a const member, so it needs a non-const handle; the copy refers to the same
  // node and does not duplicate the tree.
  pugi::xml_node copy = node;
  copy.traverse(collector);  // iterative: deep nesting cannot exhaust the stack
  return collector.text;
}

LevelReadResult Fail(std::string record, std::string field, std::string detail) {
  LevelReadResult result;
  result.error = LevelDataError{std::move(record), std::move(field), std::move(detail)};
  eng::Log::Error(result.error->Describe());
  return result;
}

}  // namespace

std::string LevelDataError::Describe() const {
  std::string line = "Levels: " + record;
  // Failures that concern the whole document pass an empty field, which leaves this part out.
  if (!field.empty()) line += ", field \"" + field + "\"";
  line += ": " + detail + "; level set-up stopped";
  return line;
}

// The whole text must be one decimal number, with an optional sign and blanks around it: " +7 "
// gives 7, while "", "-", "1 2" and "3.0" give nullopt.
std::optional<int> ParseLevelInt(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const size_t digitsStart = i;
  int64_t value = 0;
  while (i < n && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    // Checking after each digit keeps the next multiplication far inside 64 bits. One past
    // INT32_MAX is let through because "-2147483648" needs it; the range check below refuses it
    // without the minus.
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    ++i;
  }
  if (i == digitsStart) return std::nullopt;
  while (i < n && IsBlank(text[i])) ++i;
  if (i != n) return std::nullopt;
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Returns at least one piece and keeps empty ones: "" gives one empty piece and "1,2," gives
// three. ParseLevelInt refuses an empty piece, so an empty itemsList fails the read instead of
// meaning no tools.
std::vector<std::string> SplitLevelList(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

LevelReadResult ReadLevelDefinition(std::string_view xmlText, int levelNumber) {
  LevelReadResult result;
  LevelDefinition& def = result.definition;
  // Zero-based, so level 3 gives 2; set before the search, so it is also filled in when no record
  // matches.
  def.currentCharactersId = levelNumber - 1;

  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xmlText.data(), xmlText.size());
  if (!parsed)
    return Fail("document", "",
                std::string("not readable XML (") + parsed.description() + " at byte " +
                    std::to_string(parsed.offset) + ")");
  if (NestedTooDeeply(doc))
    return Fail("document", "", "elements nested deeper than " + std::to_string(kMaxXmlDepth) + " levels");

  const std::string wanted = std::to_string(levelNumber);
  int position = 0;
  for (const pugi::xpath_node& hit : doc.select_nodes("/xml/level")) {
    ++position;
    const pugi::xml_node level = hit.node();
    const pugi::xml_attribute id = level.attribute("id");
    // Records are checked in document order, so one without an id stops the read only if it comes
    // before the wanted level.
    if (!id) return Fail("level without id (record " + std::to_string(position) + ")", "id", "attribute missing");
    // Ids are compared as text: "03" or " 3" does not match level 3.
    if (wanted != id.value()) continue;

    const std::string record = "level id=" + Quoted(id.value()) + " (record " + std::to_string(position) + ")";
    auto child = [&](const char* name) -> std::optional<std::string> {
      const pugi::xml_node c = level.child(name);
      // nullopt means the element is absent; an element that is present but empty returns an empty
      // string and is judged by the parsing below.
      if (!c) return std::nullopt;
      return InnerText(c);
    };
    auto missing = [&](const char* name) { return Fail(record, name, "child element missing"); };

    const std::optional<std::string> phasesText = child("numberOfPhases");
    if (!phasesText) return missing("numberOfPhases");
    const std::optional<int> phases = ParseLevelInt(*phasesText);
    if (!phases) return Fail(record, "numberOfPhases", Quoted(*phasesText) + " is not a decimal integer");
    // A negative count has no meaning for the layout; treat it as broken data.
    if (*phases < 0) return Fail(record, "numberOfPhases", Quoted(*phasesText) + " is negative");
    def.numberOfPhases = *phases;

    const std::optional<std::string> perPhase = child("itemsPerPhase");
    if (!perPhase) return missing("itemsPerPhase");
    def.countTexts = SplitLevelList(*perPhase);

    static constexpr const char* kListNames[3] = {"itemsList", "itemDependsOnThisItemList",
                                                  "itemThatNeedsToBeDoneBeforeThisOne"};
    std::vector<std::string> lists[3];
    for (int l = 0; l < 3; ++l) {
      const std::optional<std::string> text = child(kListNames[l]);
      if (!text) return missing(kListNames[l]);
      lists[l] = SplitLevelList(*text);
    }
    std::vector<int>* targets[3] = {&def.thisCharacterItemsIndices, &def.itemDependOnThisItemIndices,
                                    &def.itemNeedToBeDoneBeforeIndices};
    // itemsList sets the length. A shorter companion list is an error, while extra entries in a
    // longer one are neither parsed nor reported. The three target lists therefore end up equally
    // long, with index k describing the same item in each.
    const size_t itemCount = lists[0].size();
    for (size_t k = 0; k < itemCount; ++k) {
      for (int l = 0; l < 3; ++l) {
        if (k >= lists[l].size())
          return Fail(record, kListNames[l],
                      "has " + std::to_string(lists[l].size()) + " entries, itemsList has " +
                          std::to_string(itemCount));
        const std::optional<int> v = ParseLevelInt(lists[l][k]);
        if (!v)
          return Fail(record, kListNames[l],
                      "entry " + std::to_string(k + 1) + " " + Quoted(lists[l][k]) + " is not a decimal integer");
        targets[l]->push_back(*v);
      }
    }

    // The cast is sound because negative counts were refused above. The loop below relies on this
    // check when it indexes countTexts.
    if (static_cast<size_t>(def.numberOfPhases) > def.countTexts.size())
      return Fail(record, "itemsPerPhase",
                  "has " + std::to_string(def.countTexts.size()) + " entries, numberOfPhases is " +
                      std::to_string(def.numberOfPhases));
    // Only the first numberOfPhases entries are converted: with 2 phases and "3,4,x", phaseQuests
    // becomes 3, 4 and the "x" stays unread in countTexts.
    for (int i = 0; i < def.numberOfPhases; ++i) {
      const std::optional<int> quests = ParseLevelInt(def.countTexts[i]);
      if (!quests)
        return Fail(record, "itemsPerPhase",
                    "entry " + std::to_string(i + 1) + " " + Quoted(def.countTexts[i]) + " is not a decimal integer");
      def.phaseQuests.push_back(*quests);
    }
    // Set only after every field has passed, so callers can take it as a sign that the lists are
    // complete.
    def.recordFound = true;
    return result;  // later records with the same id are never looked at
  }

  eng::Log::Warning("Levels: no record for level ", levelNumber, "; the level has no phases and no tools");
  return result;
}

LevelReadResult LoadLevelDefinition(int levelNumber) {
  std::shared_ptr<eng::TextAsset> text = eng::Resources::Load<eng::TextAsset>(kLevelsResource);
  if (!text) return Fail(std::string("resource \"") + kLevelsResource + "\"", "", "cannot be loaded");
  return ReadLevelDefinition(text->text, levelNumber);
}

}  // namespace hc
