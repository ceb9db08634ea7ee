// Turning a bitmap upside down: the user's images are drawn with their first
// row at the panel's top.
#pragma once

#include "platform/bitmap.h"

// Reverses the order of the rows, whatever the samples and their depth.
void flipRows(Bitmap &bitmap);
