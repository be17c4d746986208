#pragma once
// The program's one CD device: the device type it is opened under.

// Device type handed to the open: "cdaudio" unless the `device` setting names another
// (at most 9 characters and the terminator).
extern char deviceName[10];
