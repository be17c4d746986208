/*
 * Holds the disc state shared by the database operations, zeroed at start-up.
 */
#include "database/records.h"

DiscRecord currentDisc{};
DiscRecord editDisc{};
std::uint32_t discCount = 0;
