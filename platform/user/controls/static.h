#pragma once
// The "static" control class (see static.cpp).
namespace platform::user::controls {
void registerStaticClass();
}
