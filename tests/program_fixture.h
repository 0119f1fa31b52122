// One fixture for the program's state. A test names the modules it needs;
// they are started in that order before the test and put back in reverse
// after it, whatever the test did, so no test resets program state by hand.
// A test that runs several cases in turn calls Restart() between them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "test_support.h"

namespace kestrel::test {

enum class Module {
  Tables,    // digipeater, link and route tables, digipeaters out of service, the last
             // route, the --extras switch: saved, then emptied (switch off)
  Folder,    // the fixture's scratch folder as the current directory
  Headless,  // the headless host (screen, script, mouse situation) and the driver call counts reset
  Screen,    // the memory screen opened with the program's layout; closed after
  View,      // the start-up view set; the view before put back after
  Mouse,     // mouse and cursor records saved; cursor images released and records put back after
  Keyboard,  // the keyboard buffer empty at the start and at the end
};

class ProgramFixture : public ::testing::Test {
 protected:
  explicit ProgramFixture(std::vector<Module> modules) : modules_(std::move(modules)) {}
  ~ProgramFixture() override { Stop(); }

  void SetUp() override { Start(); }
  void TearDown() override { Stop(); }

  // Puts everything back and starts the modules again, for the next case.
  void Restart() {
    Stop();
    Start();
  }

  // The scratch folder of Module::Folder; it lives as long as the fixture,
  // across restarts.
  const TempDir& Folder() const { return folder_; }

 private:
  void Start();
  void Stop();

  std::vector<Module> modules_;
  std::vector<std::function<void()>> undo_;  // in start order; run in reverse
  TempDir folder_;
};

}  // namespace kestrel::test
