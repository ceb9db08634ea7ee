// libpng's error and warning handlers, shared by the PNG reader and writer.
#pragma once

#include <png.h>

// Errors jump back to the setjmp of the function that called into libpng,
// which must hold only trivially destructible locals.
[[noreturn]] void onPngError(png_structp png, png_const_charp message);

// Warnings are about oddities libpng copes with, of no interest here.
void onPngWarning(png_structp png, png_const_charp message);
