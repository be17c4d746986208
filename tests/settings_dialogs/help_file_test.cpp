// The help file that lies beside the program: it reads as help topics, has a topic for every
// dialog, and names every command of the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "help_format.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/resources.h"
#include "support/program_fixture.h"

namespace {

using platform::user::help::BlockKind;

class HelpFileTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    source = readFile(std::string(VORN_BIN_DIR) + "/vorn.hlp");
    blocks = platform::user::help::parseHelp(source);
  }
  bool hasHeading(const std::string& heading) const {
    return std::any_of(blocks.begin(), blocks.end(),
                       [&](const auto& b) { return b.kind == BlockKind::Heading && b.text == heading; });
  }
  std::string source;
  std::vector<platform::user::help::Block> blocks;
};

TEST_F(HelpFileTest, HasATopicForEveryDialog) {
  ASSERT_FALSE(source.empty());
  for (const char* heading : {"Edit Disc", "New Disc", "Number of Tracks", "Program Disc", "View Database",
                              "Export", "Import", "Configuration", "Volume", "About Vorn", "The menus",
                              "Keyboard shortcuts", "The buttons", "Look Up Names"}) {
    EXPECT_TRUE(hasHeading(heading)) << heading;
  }
}

// Each item's text without its mnemonic, shortcut and ellipsis ("C&onfiguration..." is
// "Configuration") appears in the help.
TEST_F(HelpFileTest, NamesEveryMenuCommand) {
  HMENU menu = LoadMenu(1, "VORNMENU");
  ASSERT_NE(menu, 0);
  int commands = 0;
  for (int p = 0; p < GetMenuItemCount(menu); ++p) {
    HMENU popup = GetSubMenu(menu, p);
    for (int i = 0; popup != 0 && i < GetMenuItemCount(popup); ++i) {
      char text[64] = {};
      if (GetMenuString(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION) <= 0) continue;  // separator
      std::string name = text;
      name = name.substr(0, name.find('\t'));
      name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
      if (name.size() > 3 && name.compare(name.size() - 3, 3, "...") == 0) name.resize(name.size() - 3);
      EXPECT_NE(source.find(name), std::string::npos) << name;
      ++commands;
    }
  }
  EXPECT_EQ(commands, 14);
  DestroyMenu(menu);
}

// Lists are shown as they stand, without wrapping, so a line longer than the viewer is cut off.
TEST_F(HelpFileTest, EveryListLineFitsTheViewer) {
  ASSERT_TRUE(start());
  press(VK_F1);
  HWND viewer = platform::user::helpViewerWindow();
  ASSERT_NE(viewer, 0);
  RECT client{};
  GetClientRect(viewer, &client);
  constexpr int margin = 8;  // the viewer's, on both sides of the text
  const int width = client.right - GetSystemMetrics(SM_CXVSCROLL) - 2 * margin;
  HDC dc = GetDC(viewer);
  // The viewer's body face: 8-point "Helv" (11 pixels at 96 dots an inch, as a negative height).
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  HGDIOBJ old = SelectObject(dc, font);
  int lines = 0;
  for (const auto& block : blocks) {
    if (block.kind != BlockKind::Preformatted) continue;
    std::size_t start = 0;
    while (start <= block.text.size()) {
      const std::size_t end = std::min(block.text.find('\n', start), block.text.size());
      const std::string line = block.text.substr(start, end - start);
      EXPECT_LE(LOWORD(GetTextExtent(dc, line.c_str(), static_cast<int>(line.size()))), width) << line;
      ++lines;
      start = end + 1;
    }
  }
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(viewer, dc);
  EXPECT_GT(lines, 40);
}

}  // namespace
