#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// The player's preference store: int, float and string values under string keys, kept in one
// JSON file whose keys stay in the order first written. Every Set and Delete rewrites the file
// atomically (temp file beside it, fsync, rename), so a crash leaves the old or the new store,
// never a broken one; the file is written compact. A file that does not read as a JSON object
// (bad syntax, a number beyond double range, more than 64 levels of objects and arrays with
// the store's own counted) is moved aside to "<name>.corrupt-<unix seconds>" byte for byte and
// reported, and the store starts empty; a key of an unusable JSON type or range is reported,
// reads as absent, and is kept on later writes. A failed write is reported and the value
// lives on in memory. Main thread only.
class PlayerPrefs final {
 public:
  PlayerPrefs() = delete;

  // A value of another type than asked reads as the default.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  // A value that is not finite cannot be stored in JSON: it is reported and not kept.
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, std::string defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Nothing to do: every write is already on disk.
  static void Save();

  // Makes this file the current store and loads it, creating missing folders on its path.
  static void Open(const std::filesystem::path& file);
  // A store that lives only in memory: the one at start-up and after Reset.
  static void OpenInMemory();
  // The current store's file; empty for the in-memory store.
  static std::filesystem::path FilePath();
  // Every key with its value as stored, in file order; reads only (for state dumps).
  static nlohmann::ordered_json Snapshot();

  // For tests: the next file write stops after half of the temp file, as if the process died
  // there (no rename, no clean-up, no log line). The value stays in memory.
  static void InterruptNextWriteForTest();

  // Back to start-up: an empty in-memory store, no pending interruption.
  static void Reset();
};

} // namespace engine
