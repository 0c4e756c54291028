#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

// A temp path of the running test's own: its suite, its name and the process id, so the suites
// of two builds run side by side never share a file.
inline std::filesystem::path TestTempPath(const std::string& prefix, const std::string& suffix = "") {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = prefix + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(::getpid()) + suffix;
  for (char& c : name) {
    if (c == '/') c = '_';  // parameterised tests are named "Case/0"
  }
  return std::filesystem::temp_directory_path() / name;
}
