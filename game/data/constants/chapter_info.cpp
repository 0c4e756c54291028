/*
 * Reads and writes the chapter list as JSON. Loading runs from resource text through the parser to
 * one checked record at a time, and the first problem is logged with its source and ends the load,
 * so callers get a complete list or nullopt, not a partial one. Writing goes the other way and
 * uses the same four keys, so its output can be read back.
 */
#include "game/data/constants/chapter_info.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/resources/resources.hpp"
#include "engine/util/log.hpp"

namespace {

void LogBadRecord(std::string_view source, std::string_view what) {
  engine::Log::Error("Chapter list \"" + std::string(source) + "\": " + std::string(what));
}

// The index is 0-based and gives messages such as: record 2: key "levelCnt" is missing.
std::string KeyError(std::size_t index, std::string_view key, std::string_view problem) {
  return "record " + std::to_string(index) + ": key \"" + std::string(key) + "\" " + std::string(problem);
}

// nullopt with the problem in error when the key is absent or not an integer in int range.
std::optional<int> ReadInt(const nlohmann::json& record, const char* key, std::string& error) {
  auto it = record.find(key);
  if (it == record.end()) {
    error = "is missing";
    return std::nullopt;
  }
  // A number written as 3.0 is stored as floating point and is rejected here, even though its
  // value is whole.
  if (!it->is_number_integer()) {
    error = "is not an integer";
    return std::nullopt;
  }
  // Unsigned values are compared as unsigned first, because a very large one read as int64 could
  // wrap to a negative number and be reported or accepted wrongly. 2147483648 is the first value
  // refused.
  if (it->is_number_unsigned()) {
    auto value = it->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      error = "is out of range";
      return std::nullopt;
    }
    return static_cast<int>(value);
  }
  auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    error = "is out of range";
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<ChapterInfo> ReadRecord(const nlohmann::json& record, std::size_t index, std::string_view source) {
  // Checked first so that a stray number or string is reported as such and not as a missing key.
  if (!record.is_object()) {
    LogBadRecord(source, "record " + std::to_string(index) + " is not an object");
    return std::nullopt;
  }
  ChapterInfo chapter;
  std::string error;
  // Pairs each key with the field it fills, so the three integers share one check. They are tried
  // in this order and only the first failure is logged; extra keys in the record are ignored.
  const std::pair<const char*, int*> intFields[] = {
      {"chapterIdx", &chapter.chapterIdx}, {"startLevel", &chapter.startLevel}, {"levelCnt", &chapter.levelCnt}};
  for (const auto& [key, field] : intFields) {
    auto value = ReadInt(record, key, error);
    if (!value) {
      LogBadRecord(source, KeyError(index, key, error));
      return std::nullopt;
    }
    *field = *value;
  }
  auto name = record.find("chapterName");
  if (name == record.end()) {
    LogBadRecord(source, KeyError(index, "chapterName", "is missing"));
    return std::nullopt;
  }
  if (!name->is_string()) {
    LogBadRecord(source, KeyError(index, "chapterName", "is not a string"));
    return std::nullopt;
  }
  chapter.chapterName = name->get<std::string>();
  return chapter;
}

} // namespace

nlohmann::ordered_json ChapterInfo::ToJson() const {
  // ordered_json keeps insertion order, so the keys appear in the output as assigned here; plain
  // json would sort them by name.
  nlohmann::ordered_json record;
  record["chapterIdx"] = chapterIdx;
  record["startLevel"] = startLevel;
  record["levelCnt"] = levelCnt;
  record["chapterName"] = chapterName;
  return record;
}

// A lone record has no position in a list, so its error messages say record 0.
std::optional<ChapterInfo> ChapterInfo::FromJson(const nlohmann::json& record, std::string_view source) {
  return ReadRecord(record, 0, source);
}

std::optional<std::vector<ChapterInfo>> ChapterInfo::ParseList(std::string_view text, std::string_view source) {
  // The false argument turns parser exceptions off; bad text comes back as a discarded value,
  // which has to be tested before anything else.
  nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (list.is_discarded()) {
    LogBadRecord(source, "not valid JSON");
    return std::nullopt;
  }
  if (!list.is_array()) {
    LogBadRecord(source, "not a JSON array of chapters");
    return std::nullopt;
  }
  std::vector<ChapterInfo> chapters;
  chapters.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto chapter = ReadRecord(list[i], i, source);
    // One bad record drops the whole list, including those already read. An empty array isn't an
    // error and gives an empty vector.
    if (!chapter) return std::nullopt;
    chapters.push_back(std::move(*chapter));
  }
  return chapters;
}

// The resource path doubles as the source name in messages logged while parsing.
std::optional<std::vector<ChapterInfo>> ChapterInfo::LoadList(std::string_view resourcePath) {
  auto text = engine::Resources::LoadText(resourcePath);
  if (!text) {
    LogBadRecord(resourcePath, "no such resource");
    return std::nullopt;
  }
  return ParseList(*text, resourcePath);
}

// A negative indent puts everything on one line. Starting from array() makes an empty list come
// out as [] and not null.
std::string ChapterInfo::WriteList(const std::vector<ChapterInfo>& chapters, int indent) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& chapter : chapters) list.push_back(chapter.ToJson());
  // Replace bad UTF-8 in a name rather than throw from a developer tool.
  return list.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
