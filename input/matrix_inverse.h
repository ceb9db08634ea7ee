// Inverting 4x4 matrices in the GL's column-major layout.
#pragma once

// Element (row r, column k) is at index k * 4 + r. Returns 1 with the inverse
// in out, or 0 when the matrix is singular, leaving out untouched.
int invertMatrix(const float in[16], float out[16]);
