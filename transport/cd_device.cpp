#include "transport/cd_device.h"

char deviceName[10] = "cdaudio";
