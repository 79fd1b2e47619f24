/*
 * Checks Matrix4, a row-major 4 by 4 transform in a sixteen-element array. Translation sits in
 * elements 3, 7 and 11, each operation acts after the transform already held, and LoadIdentity
 * restores ones on the diagonal.
 */
#include "appframework/matrix4.h"

#include <gtest/gtest.h>

namespace TEST_FILE_SCOPE {

// Applies the matrix to the column vector (x, y, z, 1).
void Apply(const Matrix4& m, const float in[3], float out[3])
{
    // Row r's translation is element 4r+3, added as the w = 1 term.
    for (int row = 0; row < 3; ++row) {
        out[row]
            = m.m[row * 4] * in[0] + m.m[row * 4 + 1] * in[1] + m.m[row * 4 + 2] * in[2] + m.m[row * 4 + 3];
    }
}

TEST(Matrix4, TranslationLivesInElements3_7_11)
{
    Matrix4 m(true);
    m.Translate(1, 2, 3);
    EXPECT_EQ(m.m[3], 1);
    EXPECT_EQ(m.m[7], 2);
    EXPECT_EQ(m.m[11], 3);
    EXPECT_EQ(m.m[15], 1);
}

TEST(Matrix4, OperationsApplyAfterTheHeldTransform)
{
    struct Case {
        bool translateFirst;
        float expected[3];
    };
    // Translate then scale: (1,2,3) plus 1 is (2,3,4), doubled to (4,6,8). Scale then translate:
    // (2,4,6) plus 1 is (3,5,7).
    const Case cases[] = {
        { true, { 4, 6, 8 } },
        { false, { 3, 5, 7 } },
    };
    for (const Case& c : cases) {
        Matrix4 m(true);
        if (c.translateFirst) {
            m.Translate(1, 1, 1);
            m.Scale(2, 2, 2);
        } else {
            m.Scale(2, 2, 2);
            m.Translate(1, 1, 1);
        }
        const float point[3] = { 1, 2, 3 };
        float mapped[3];
        Apply(m, point, mapped);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(mapped[i], c.expected[i]) << "translate first " << c.translateFirst;
        }
    }
}

TEST(Matrix4, LoadIdentityResets)
{
    Matrix4 m(false);
    m.m[1] = 9;
    m.LoadIdentity();
    for (int i = 0; i < 16; ++i) {
        // The diagonal indices 0, 5, 10 and 15 are the ones with i % 5 == 0.
        EXPECT_EQ(m.m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    }
}

} // namespace
