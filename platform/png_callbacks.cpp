// libpng's error and warning handlers.
#include "platform/png_callbacks.h"

void onPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}
