// The control gallery in a real window (the sdl host). GALLERY_LOG names a file that receives
// every event the gallery's window procedure sees, one line each, for the end-to-end test.
#include <cstdlib>

#include "gallery.h"
#include "platform/user.h"

int main() {
  const char* log = std::getenv("GALLERY_LOG");
  if (!gallery::create(1, log ? log : "")) return 1;
  return platform::user::runMessageLoop();
}
