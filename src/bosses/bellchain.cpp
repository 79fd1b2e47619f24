/*
 * Simulates and draws the chain as a point rope, with one Particle link per point, all in board
 * coordinates. Build makes the rope and its links. SetStartPoint and SetEndPoint pin the rope's
 * two ends, and the first call of each also places the whole rope. Update either lays the points
 * in a straight line back from the end (taut) or steps the rope physics (slack or frozen), and
 * DrawAt then draws each linked point's link turned towards the next point. ReleaseLinks hands the
 * links to the board as falling particles, after which Update and DrawAt do nothing because the
 * link list is empty.
 */
#include "src/bosses/bellchain.h"

#include "appframework/color.h"
#include "appframework/graphicsdevice.h"
#include "appframework/image.h"
#include "appframework/mtrandom.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/games/basegame.h"
#include "src/particle.h"

#include <algorithm>
#include <cmath>

namespace AppLib {

namespace {

constexpr const char* kLinkImages[2] = { "images/bosses/whitehouse/link1", "images/bosses/whitehouse/link2" };

Vec2 Sum(Vec2 a, Vec2 b)
{
    return { a.x + b.x, a.y + b.y };
}

Vec2 Difference(Vec2 a, Vec2 b)
{
    return { a.x - b.x, a.y - b.y };
}

} // namespace

BellChain::~BellChain()
{
    DeleteLinks();
    for (ImageRef& image : mLinkImages)
        image.Release();
}

void BellChain::DeleteLinks()
{
    for (Particle* link : mLinks)
        delete link;
    mLinks.clear();
}

void BellChain::Load()
{
    for (int i = 0; i < 2; ++i)
        gGameApp->GetImage(mLinkImages[i], kLinkImages[i], false, false);
    const Image* first = mLinkImages[0].Get();
    // A link is half the first image's width, so a 40-pixel image gives 20-pixel links; the length
    // is 0 if that image did not load.
    mLinkLength = first ? GetTuningFloat(0, TUNING_KEY, 0.5f) * static_cast<float>(first->GetWidth()) : 0.0f;
}

void BellChain::Build()
{
    mRope = std::make_unique<Rope>();
    mRope->mSegmentLength = mLinkLength;
    RopeBuild(*mRope, GetTuningInt(0, TUNING_KEY, 30));
    mRope->mFloorY = static_cast<float>(GetTuningInt(0, TUNING_KEY, 600));
    // Only the last point gets a starting downward velocity, of 10.
    if (!mRope->mPoints.empty())
        mRope->mPoints.back().mVelocity = { 0.0f, GetTuningFloat(0, TUNING_KEY, 10.0f) };
    // Links of an earlier rope would have no points of their own.
    DeleteLinks();
    // Links alternate between the two images by point index: link1, link2, link1 and so on.
    for (size_t i = 0; i < mRope->mPoints.size(); ++i)
        mLinks.push_back(new Particle(mLinkImages[i % 2]));
}

void BellChain::SetPos(Vec2 pos)
{
    mPos = pos;
    MarkTransformDirty();
    SetStartPoint(pos);
}

void BellChain::SetStartPoint(Vec2 point)
{
    mStartAnchor = point;
    if (!mRope || mRope->mPoints.empty())
        return;
    // The anchor is kept relative to the chain, while rope points lie in board space, so the world
    // position is added.
    const Vec2 start = Sum(point, GetWorldPos());
    std::vector<RopePoint>& points = mRope->mPoints;
    if (!mStartAnchored) {
        // On the first call the whole rope is shifted so its first point lands on the anchor;
        // previous positions are set equal to the current ones, so the rope starts without motion.
        const Vec2 shift = Difference(start, points.front().mPos);
        for (RopePoint& each : points) {
            each.mPos = Sum(each.mPos, shift);
            each.mPrevPos = each.mPos;
        }
    }
    points.front().mMovable = false;
    points.front().mPos = start;
    mStartAnchored = true;
}

void BellChain::SetEndPoint(Vec2 point)
{
    Vec2 scale;
    GetWorldScale(&scale);
    // The end anchor is scaled here, unlike the start anchor: point (10, 20) at world scale (2, 2)
    // is stored as (20, 40).
    mEndAnchor = { point.x * scale.x, point.y * scale.y };
    if (!mRope || mRope->mPoints.empty())
        return;
    const Vec2 world = GetWorldPos();
    const Vec2 start = Sum(mStartAnchor, world);
    const Vec2 end = Sum(mEndAnchor, world);
    std::vector<RopePoint>& points = mRope->mPoints;
    if (!mEndAnchored) {
        const float last = static_cast<float>(points.size() - 1);
        for (size_t i = 0; i < points.size(); ++i) {
            // Points are spaced evenly: with 30 points, point 15 sits 15/29 of the way from start
            // to end. A single point gets 0.
            const float along = last > 0 ? static_cast<float>(i) / last : 0.0f;
            points[i].mPos = { start.x + (end.x - start.x) * along, start.y + (end.y - start.y) * along };
            points[i].mPrevPos = points[i].mPos;
        }
    }
    points.back().mMovable = false;
    points.back().mPos = end;
    mEndAnchored = true;
}

void BellChain::RelinkAll()
{
    if (!mRope)
        return;
    for (RopePoint& point : mRope->mPoints)
        point.mLinked = true;
}

void BellChain::Update()
{
    if (mLinks.empty() || !mRope)
        return;
    if (mTaut)
        LayTaut();
    else
        StepSlack();
}

void BellChain::LayTaut()
{
    const Vec2 world = GetWorldPos();
    const Vec2 start = Sum(mStartAnchor, world);
    const Vec2 end = Sum(mEndAnchor, world);
    Vec2 towardStart = Difference(start, end);
    const float reach = std::hypot(towardStart.x, towardStart.y);
    if (reach > 0)
        towardStart = { towardStart.x / reach, towardStart.y / reach };
    std::vector<RopePoint>& points = mRope->mPoints;
    const size_t count = std::min(points.size(), mLinks.size());
    // Walks from the bell end back towards the arm, placing point i at (size-1-i) link lengths
    // from the bell. With 30 points, 10-pixel links and the arm 150 away, points 0 to 13 lie
    // beyond the arm and are unlinked.
    for (size_t i = count; i-- > 0;) {
        RopePoint& point = points[i];
        const float along = static_cast<float>(points.size() - 1 - i) * mLinkLength;
        point.mPos = { end.x + along * towardStart.x, end.y + along * towardStart.y };
        // Past the arm: hidden until the chain is linked again.
        if (std::hypot(point.mPos.x - end.x, point.mPos.y - end.y) > reach)
            point.mLinked = false;
        // Nothing here relinks a point, so an unlinked point stays hidden until RelinkAll or a
        // slack step.
        mLinks[i]->SetVisible(point.mLinked);
        mLinks[i]->SetPos(point.mPos);
    }
}

void BellChain::StepSlack()
{
    RopeStep(*mRope, StepSeconds());
    // A frozen rope skips the damping and keeps its link flags as they are.
    if (mFrozen)
        return;
    const float sway = GetTuningFloat(0, TUNING_KEY, 0.95f);
    for (RopePoint& point : mRope->mPoints) {
        point.mVelocity.x *= sway;
        // Upward velocity is zeroed, so points never rise; with sway 0.95, sideways speed loses 5%
        // each step.
        point.mVelocity.y = std::max(point.mVelocity.y, 0.0f);
        point.mLinked = true;
    }
}

void BellChain::DrawAt(IGraphicsDevice* device, const Matrix3* /*parentTransform*/)
{
    if (mLinks.empty() || !mRope)
        return;
    Vec2 scale;
    GetWorldScale(&scale);
    const std::vector<RopePoint>& points = mRope->mPoints;
    const size_t count = std::min(points.size(), mLinks.size());
    for (size_t i = 0; i < count; ++i) {
        if (!points[i].mLinked)
            continue;
        // The last point has no next point, so it takes the bell-to-arm direction of the anchors.
        const Vec2 toward = i + 1 < points.size() ? Difference(points[i + 1].mPos, points[i].mPos)
                                                  : Difference(mStartAnchor, mEndAnchor);
        device->SetColor(Color(255, 255, 255, 255));
        Particle* link = mLinks[i];
        link->SetVisible(true);
        link->SetScaleXY(scale.x, scale.y);
        link->SetAngle(std::atan2(-toward.y, toward.x));
        link->SetPos(points[i].mPos);
        link->Draw(device);
    }
}

void BellChain::ReleaseLinks()
{
    // Off a board there is nowhere to release the links, so they are deleted.
    if (!mBoard) {
        DeleteLinks();
        return;
    }
    for (Particle* link : mLinks) {
        mBoard->AddParticle(link, GetTuningInt(0, TUNING_KEY, 33));
        link->mGravity = GetTuningFloat(0, TUNING_KEY, 0.001f);
        // Each link gets a random spin within ±0.01π.
        link->mAngularVelocity = RandomFloatRange(GetTuningFloat(0, TUNING_KEY, -0.01f), GetTuningFloat(0, TUNING_KEY, 0.01f))
            * static_cast<float>(M_PI);
    }
    // The list is cleared so the chain stops owning, updating and drawing the links, and a second
    // call finds nothing to release.
    mLinks.clear();
}

} // namespace AppLib
