// Gauss-Jordan inversion of 4x4 matrices with partial pivoting.
#include "input/matrix_inverse.h"

#include <cmath>
#include <utility>

int invertMatrix(const float in[16], float out[16]) {
    // Augmented matrix [M | I], row-major: a[r][k] is element (r, k).
    float a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            a[r][k] = in[k * 4 + r];
            a[r][4 + k] = (r == k) ? 1.0f : 0.0f;
        }
    }

    for (int i = 0; i < 4; ++i) {
        // Pivot on the largest remaining entry of column i: a matrix whose
        // leading element is zero (a 90-degree rotation) is still invertible,
        // and a small pivot would amplify rounding errors.
        int best = i;
        for (int j = i + 1; j < 4; ++j) {
            if (std::fabs(a[j][i]) > std::fabs(a[best][i])) {
                best = j;
            }
        }
        if (a[best][i] == 0.0f) {
            return 0;
        }
        if (best != i) {
            std::swap(a[best], a[i]);
        }

        const float q = 1.0f / a[i][i];
        for (float &entry : a[i]) {
            entry *= q;
        }
        for (int j = 0; j < 4; ++j) {
            if (j == i) {
                continue;
            }
            const float f = a[j][i];
            for (int k = 0; k < 8; ++k) {
                a[j][k] -= f * a[i][k];
            }
        }
    }

    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            out[k * 4 + r] = a[r][4 + k];
        }
    }
    return 1;
}
