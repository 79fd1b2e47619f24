#pragma once

#include "appframework/matrix3.h"
#include "appframework/vec2.h"

#include <cstdint>
#include <cstring>

namespace AppLib {

// What an object's placement in its parent's space is made of, as its
// getters answer: scale, mirroring, angle and position. The matrix made of
// it is kept with it, so that an object that has not turned or grown since
// is not transformed again (each transform takes a sine and a cosine and
// several matrix products); a move only sets the translation.
struct Placement {
    Vec2 scale;
    // Mirroring applies at all (mirrored horizontally or flipped), and in
    // which directions.
    bool mirrors = false;
    bool mirrorX = false;
    bool flipY = false;
    float angle = 0;
    Vec2 position;

    // The scale, then the mirroring, then the rotation, then the move to
    // the position; without the move when asked.
    void MakeMatrix(Matrix3* out, bool withPosition) const
    {
        out->LoadIdentity();
        if (scale.x != 1.0f || scale.y != 1.0f)
            out->Scale(scale.x, scale.y);
        if (mirrors)
            out->Scale(mirrorX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
        if (angle != 0)
            out->Rotate(angle);
        if (withPosition)
            MoveTo(out);
    }

    // The move to the position, the last step of the matrix: its
    // translation and nothing else.
    void MoveTo(Matrix3* out) const
    {
        out->m[2] = position.x;
        out->m[5] = position.y;
    }

    // The scale, mirroring and angle equal to the bit, so that a kept
    // matrix differs from the one these values make only by its move (a
    // zero's sign and a not-a-number included).
    bool SameFormAs(const Placement& other) const
    {
        return SameBits(scale.x, other.scale.x) && SameBits(scale.y, other.scale.y) && mirrors == other.mirrors
            && mirrorX == other.mirrorX && flipY == other.flipY && SameBits(angle, other.angle);
    }

private:
    static bool SameBits(float a, float b)
    {
        uint32_t bitsA = 0;
        uint32_t bitsB = 0;
        std::memcpy(&bitsA, &a, sizeof a);
        std::memcpy(&bitsB, &b, sizeof b);
        return bitsA == bitsB;
    }
};

} // namespace AppLib
