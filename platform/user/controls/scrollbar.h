#pragma once
// The "scrollbar" control class (see scrollbar.cpp for its behaviour).
namespace platform::user::controls {
void registerScrollBarClass();
}
