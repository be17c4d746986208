#pragma once
// What the stand-ins for the shell's menu functions have seen.
namespace standIns {
extern int menuRefreshes;
extern int noDiscResets;
}  // namespace standIns
