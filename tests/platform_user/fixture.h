#pragma once
// A fresh window system on the headless host for each test, and a recording window class.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace usertest {

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message the "Recorder" class's windows receive, in order.
std::vector<Received>& log();
// Messages of the log (only those in `which`, in order) as names, e.g. "WM_CREATE".
std::vector<std::string> names(const std::vector<UINT>& which, HWND window = 0);
// A handler a test installs: return true when it handled the message (its result in *result).
using Hook = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
void setHook(Hook hook);

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A top-level "Recorder" window (caption, system menu, minimise box) with outer rectangle
  // x, y, w, h, shown.
  HWND mainWindow(int x = 100, int y = 50, int w = 346, int h = 214, DWORD extraStyle = 0);
  HWND child(HWND parent, int id, int x, int y, int w, int h, DWORD style = WS_VISIBLE);
};

}  // namespace usertest
