#pragma once
// A test in a data folder of its own, made empty before each case and removed after it, with the
// preference store reading from it. The rest of the run state (input, generator, transcript,
// services and their outcomes, the main-thread queue, the scene registry) needs no reset here: the
// listener in TestMain.cpp starts every case on a fresh runtime context.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/store/DataFolder.h"
#include "platform/store/Preferences.h"
#include "support/TempFolder.h"

namespace krl::test {

class DataFolderTest : public ::testing::Test {
 protected:
  // `prefix` names the folder under the system's temporary folder, so a leftover shows its test.
  explicit DataFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}

  // A fixture with more to set up calls this first, under ASSERT_NO_FATAL_FAILURE.
  void SetUp() override {
    ASSERT_TRUE(temp_.Create(prefix_));
    DataFolder::Set(temp_.path());
    Preferences::Get().Reload();
  }

  const std::string& dataFolder() const { return temp_.path(); }

  TempFolder temp_;  // removed after TearDown

 private:
  std::string prefix_;
};

}  // namespace krl::test
