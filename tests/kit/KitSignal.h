// SIGTERM and SIGINT raised in a kit started with the signal's disposition
// as the case's process inherited it, for either seam: SDL takes a signal
// over at its start only where it was not ignored, as shells start
// background jobs, and the signal then closes the window.
#pragma once

#include "Kit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>

// The inherited disposition, and what the pump after the signal returns.
struct SignalCase {
  const char *name;
  int signal;
  void (*inherited)(int);
  int pumped;
};

inline void PrintTo(const SignalCase &c, std::ostream *out) {
  *out << c.name;
}

inline const SignalCase kSignalCases[] = {
    {"Terminate", SIGTERM, SIG_DFL, -1},
    {"Interrupt", SIGINT, SIG_DFL, -1},
    {"IgnoredTerminate", SIGTERM, SIG_IGN, 0},
    {"IgnoredInterrupt", SIGINT, SIG_IGN, 0}};

// KitCase starts and ends the kit; the disposition is set before it starts
// and restored after.
template <typename KitCase>
class KitSignal : public KitCase,
                  public ::testing::WithParamInterface<SignalCase> {
protected:
  void SetUp() override {
    struct sigaction inherited {};
    inherited.sa_handler = this->GetParam().inherited;
    sigemptyset(&inherited.sa_mask);
    ASSERT_EQ(sigaction(this->GetParam().signal, &inherited, &before_), 0);
    KitCase::SetUp();
  }
  void TearDown() override {
    KitCase::TearDown();
    sigaction(this->GetParam().signal, &before_, nullptr);
  }
  // What the pump returns once the case's signal has been raised.
  int PumpAfterTheSignal() {
    EXPECT_EQ(std::raise(this->GetParam().signal), 0);
    return KitPumpMessages();
  }

private:
  struct sigaction before_ {};
};

inline std::string
SignalCaseName(const ::testing::TestParamInfo<SignalCase> &info) {
  return info.param.name;
}
