// Matrix inversion: exact cases, rotations against their transposes, singular input.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "input/matrix_inverse.h"

namespace {

using Matrix = std::array<float, 16>; // column-major

Matrix identity() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Rotation by degrees about a unit axis, as glRotatef builds it.
Matrix rotation(double degrees, double x, double y, double z) {
    const double r = degrees * M_PI / 180.0;
    const double c = std::cos(r), s = std::sin(r), t = 1 - c;
    const double rows[3][3] = {
        {t * x * x + c, t * x * y - s * z, t * x * z + s * y},
        {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
        {t * x * z - s * y, t * y * z + s * x, t * z * z + c},
    };
    Matrix m = identity();
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            m[k * 4 + r] = static_cast<float>(rows[r][k]);
    return m;
}

Matrix multiply(const Matrix &a, const Matrix &b) {
    Matrix m{};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 4; ++i)
                m[k * 4 + r] += a[i * 4 + r] * b[k * 4 + i];
    return m;
}

Matrix transpose(const Matrix &a) {
    Matrix m{};
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            m[k * 4 + r] = a[r * 4 + k];
    return m;
}

void expectNear(const Matrix &actual, const Matrix &expected, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
    }
}

TEST(InvertMatrix, ExactCases) {
    const struct {
        const char *name;
        Matrix in, expected;
    } cases[] = {
        {"identity", identity(), identity()},
        {"diagonal",
         {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 1},
         {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, 0, 0, 0, 1}},
        {"translation",
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, -8, 1},
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, 8, 1}},
        // Element (0, 0) is exactly 0: elimination without row exchanges
        // would call this rotation singular.
        {"90 degrees about y, exact zeros",
         {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1},
         {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Matrix out{};
        ASSERT_EQ(invertMatrix(c.in.data(), out.data()), 1);
        expectNear(out, c.expected, 0.0f);
    }
}

TEST(InvertMatrix, RotationsInvertToTheirTranspose) {
    const struct {
        double pitch, yaw;
    } cases[] = {{0, 20}, {30, -45}, {-60, 135}, {89.9, 30}, {90, 20}, {-90, 200}, {180, 90}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", yaw " << c.yaw);
        const Matrix m = multiply(rotation(c.pitch, 1, 0, 0), rotation(c.yaw, 0, 1, 0));
        Matrix out{};
        ASSERT_EQ(invertMatrix(m.data(), out.data()), 1);
        expectNear(out, transpose(m), 1e-6f);
        expectNear(multiply(m, out), identity(), 1e-6f);
    }
}

TEST(InvertMatrix, GeneralMatrixTimesInverseIsIdentity) {
    const Matrix m = {0, 3, 1, 2, 1e-4f, 0, 5, 1, 7, 2, 0, 4, 1, 1, 1, 0};
    Matrix out{};
    ASSERT_EQ(invertMatrix(m.data(), out.data()), 1);
    expectNear(multiply(m, out), identity(), 1e-5f);
}

TEST(InvertMatrix, SingularMatrixIsReportedAndOutputUntouched) {
    const Matrix cases[] = {
        {},                                               // all zero
        {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 0}, // two proportional columns
        {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, // a zero row and column
    };
    for (const Matrix &m : cases) {
        Matrix out;
        out.fill(42.0f);
        EXPECT_EQ(invertMatrix(m.data(), out.data()), 0);
        for (float v : out) {
            EXPECT_EQ(v, 42.0f);
        }
    }
}

} // namespace
