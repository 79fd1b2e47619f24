#pragma once

#include "src/gameobject.h"

namespace AppLib {

// A hatch on the pillbug boss's back: a small anim that opens ("open"),
// hands what it releases to its listener once open, stays open 2 s and
// closes ("close"). It is never on a board nor a child of its owner: the
// owner updates it, places it (its position is the world position of the
// owner's anim object it sits on) and draws it inside its own anim's
// drawing, turned by mDrawAngle.
class Hatch : public GameObject {
public:
    // Told when a hatch has opened, with the class name it releases (null
    // for none).
    class HatchListener {
    public:
        virtual ~HatchListener() = default;
        virtual void HatchOpened(Hatch* hatch, const char* kind) = 0;
    };

    // Values of mState.
    enum State { CLOSED = 0, OPENING = 1, OPEN = 2, CLOSING = 3 };

    // Not collidable.
    Hatch();

    // Opens to release the kind: an open hatch releases again at once and
    // its open time restarts; otherwise "open" plays (again) from the start.
    virtual void Open(const char* kind);
    // The object's update; an open hatch closes when its time is up.
    void Update() override;
    // Drawn at the owner's anim object: the transform, turned by
    // mDrawAngle degrees.
    void DrawAt(IGraphicsDevice* device, const Matrix3* transform) override;
    // The end of "open" releases (when there is a listener); the end of
    // "close" closes.
    void AnimDone(AnimLib::Anim* anim) override;
    // Closed, at the first frame of its anim, for a hatch put on a board.
    void AddedToBoard(BaseGame* board) override;

    HatchListener* mListener = nullptr;
    int mState = CLOSED;
    // The class name handed to the listener; not owned (a literal).
    const char* mReleaseKind = nullptr;
    // Seconds it stays open.
    float mOpenTimer = 0;
    // Degrees: the turn it is drawn with, and the ends it moves between
    // as its owner rolls up or unrolls.
    float mSwimAngle = -25.8f;
    float mBallAngle = -25.8f;
    float mDrawAngle = -25.8f;
};

} // namespace AppLib
