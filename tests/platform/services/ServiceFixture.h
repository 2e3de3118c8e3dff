#pragma once
// A fresh data folder, default outcomes, an empty main-thread queue and transcript per test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/MainThread.h"
#include "platform/engine/Transcript.h"
#include "platform/services/ActivityBridge.h"
#include "platform/services/ServiceOutcomes.h"
#include "platform/store/DataFolder.h"
#include "support/DataFolderTest.h"
#include "support/TempFolder.h"

namespace krl {

class ServiceTest : public test::DataFolderTest {
 protected:
  ServiceTest() : DataFolderTest("krl-services") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
    root_ = temp_.path();
  }
  // Runs `frames` frames of the main-thread queue.
  static void Pump(int frames = 1) {
    for (int i = 0; i < frames; ++i) MainThreadQueue::Get().Pump();
  }
  static void Option(const std::string& text) { ASSERT_EQ(ParseServiceOption(text), "") << text; }
  static int ServiceLines(const std::string& text) {
    return Transcript::Get().Count("service", text);
  }

  std::string root_;
};

}  // namespace krl
