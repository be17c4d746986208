// Services between messages: a task waiting on a descriptor sleeps until it has input (the loop is
// woken for it) or its own delay passes; a plain task runs at every pass.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/kernel.h"
#include "platform/unique_fd.h"

namespace {

using platform::UniqueFd;
namespace service = platform::service;

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_NONBLOCK), 0);
    readEnd_.reset(fds[0]);
    writeEnd_.reset(fds[1]);
    service::setWaker([this] { woken_ = true; });
  }
  void TearDown() override {
    for (int id : ids_) service::remove(id);
    service::setWaker(nullptr);
  }

  // Runs the services as the message loop does, until `done` or a second has passed.
  template <typename Done>
  bool passUntil(Done done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      service::runDue();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }

  UniqueFd readEnd_;
  UniqueFd writeEnd_;
  std::atomic<bool> woken_{false};
  std::vector<int> ids_;
};

TEST_F(ServicesTest, AWatchingTaskRunsWhenItsInputComesAndNotAtEveryPass) {
  int watchingRuns = 0;
  int plainRuns = 0;
  ids_.push_back(service::addWatching(readEnd_.get(), [&] {
    ++watchingRuns;
    char byte;
    while (read(readEnd_.get(), &byte, 1) == 1 && byte != '\n') {
    }
    return UINT32_MAX;
  }));
  ids_.push_back(service::add([&] {
    ++plainRuns;
    return UINT32_MAX;
  }));

  EXPECT_EQ(service::runDue(), UINT32_MAX);
  EXPECT_EQ(watchingRuns, 1);  // once at the start, to see where it stands
  for (int i = 0; i < 5; ++i) service::runDue();
  EXPECT_EQ(watchingRuns, 1);
  EXPECT_EQ(plainRuns, 6);
  EXPECT_FALSE(woken_);

  // Input while the loop sleeps wakes it; the next pass serves it.
  ASSERT_EQ(write(writeEnd_.get(), "x\n", 2), 2);
  for (int i = 0; i < 200 && !woken_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(woken_);
  service::runDue();
  EXPECT_EQ(watchingRuns, 2);
  for (int i = 0; i < 5; ++i) service::runDue();
  EXPECT_EQ(watchingRuns, 2);
}

TEST_F(ServicesTest, AWatchingTaskAlsoRunsWhenItsDelayHasPassed) {
  int runs = 0;
  ids_.push_back(service::addWatching(readEnd_.get(), [&] {
    ++runs;
    return std::uint32_t{20};
  }));
  service::runDue();
  EXPECT_EQ(runs, 1);
  std::uint32_t left = service::runDue();
  EXPECT_EQ(runs, 1);
  EXPECT_LE(left, 20u);
  EXPECT_TRUE(passUntil([&] { return runs >= 2; }));
}

}  // namespace
