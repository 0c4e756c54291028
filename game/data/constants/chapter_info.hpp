#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// A chapter of the gallery, shared by both generations. The chapter list is a JSON array of
// these records, each with the four field names as keys.
class ChapterInfo {
 public:
  ChapterInfo() = default;
  ChapterInfo(int chapterIdxValue, int startLevelValue, int levelCntValue, std::string chapterNameValue)
      : chapterIdx(chapterIdxValue),
        startLevel(startLevelValue),
        levelCnt(levelCntValue),
        chapterName(std::move(chapterNameValue)) {}

  bool operator==(const ChapterInfo&) const = default;

  // Whether a 0-based level index lies in this chapter.
  bool ContainsLevel(int levelIdx) const { return startLevel <= levelIdx && levelIdx < startLevel + levelCnt; }

  // Keys in field order, as the chapter-list writer saves them.
  nlohmann::ordered_json ToJson() const;

  // One record; source names the file in the error line. A record that is not an object, lacks
  // a key or holds a value of the wrong type logs one error line and gives nullopt.
  static std::optional<ChapterInfo> FromJson(const nlohmann::json& record, std::string_view source);

  // The whole list from its text. Text that does not parse, a top level that is not an array or
  // any bad record logs one error line and gives nullopt: the caller keeps what it had.
  static std::optional<std::vector<ChapterInfo>> ParseList(std::string_view text, std::string_view source);
  // The list from a text resource by path; a missing resource fails the same way.
  static std::optional<std::vector<ChapterInfo>> LoadList(std::string_view resourcePath);
  // indent < 0 writes one line.
  static std::string WriteList(const std::vector<ChapterInfo>& chapters, int indent = -1);

  // The chapter's number, from 1; it also names the chapter picture.
  int chapterIdx = 0;
  // 0-based index of the chapter's first level.
  int startLevel = 0;
  int levelCnt = 0;
  std::string chapterName;
};
