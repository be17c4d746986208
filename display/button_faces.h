#pragma once
// The owner-drawn transport buttons and the four indicator lights.
#include "platform/types.h"
#include "platform/user.h"

void drawButtonFace(const DRAWITEMSTRUCT* drawItem);
void drawLight(int lightNumber);
