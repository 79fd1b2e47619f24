// Runs the game as its program does, on the data archive of the working
// folder, with the random numbers seeded the same way every run. Once the
// start-up logo has made way for the title screen, it starts the mime
// street's sublevel at the console (its "level" code looked up by the
// sublevel's name) and plays the mime boss's fight, saving its pictures in
// the folder given as the only argument. Each step waits for the one
// before:
// 1. The head rolls right (the Right arrow key held) past the mime's peek
//    point; the mime peeks up, ducks as the head comes near and slides
//    away; the head stops until the mime waits hidden at the street's end.
// 2. The mime's entry time is cut short: it keeps ahead of the head, shows
//    its banner and backs in on its treads; the head rolls to meet it
//    until the target marker has blinked and the fight begins. From then
//    on the head keeps close behind the mime as it drives away.
// 3. A zap missile is launched at the ground beside the head; once it has
//    landed, "mime.png" shows the mime on its treads, its backpack, and the
//    missile crackling on the street.
// 4. Strikes of a limb on the mime's face wear it past two thirds of its
//    hit points (the face shatters, the backpack arms, zap missiles and
//    planes come); 2 s later, once the mime is well in view,
//    "mimefight.png" shows the fight going on.
// 5. The killing strike: once the death blast has gone off and its chunks
//    fly, "mimedeath.png" shows the street cleared; then the level must
//    complete, and the probe quits.
//
// Messages the game would show in a box go to standard error instead, so
// that none waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "boss_street_probe.h"
#include "src/bosses/mimeboss.h"
#include "src/bosses/mimeface.h"
#include "src/bosses/zapmissile.h"
#include "src/objectfactory.h"

#include <string>

namespace {

using AppLib::MimeBoss;

constexpr uint32_t kRandomSeed = 7171;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 9000;
// Hearts enough to outlast the street's planes and tanks.
constexpr int kStartHearts = 12;
// Updates of the fight after the mime is worn down before its picture.
constexpr int kFightUpdates = 120;
// Updates after the death blast before its picture: the chunks in the air.
constexpr int kBlastUpdates = 80;
// Updates after the zap missile landed before its picture.
constexpr int kZapUpdates = 20;
// The head rolls after the mime while it is further ahead than this; in
// the fight, closer, so that the mime stays well in view.
constexpr float kKeepUpDistance = 560.0f;
constexpr float kFightKeepUpDistance = 460.0f;
// The fight's picture waits until the mime stands at most this far across
// the view: driving off in a burst it may reach past the view's right edge.
constexpr float kMimeInView = 0.9f;
// The zap missile lands this far right of the head.
constexpr float kZapBesideHead = 160.0f;

BossStreetRun MimeStreetRun()
{
    BossStreetRun run;
    run.sublevel = u"Mime Street";
    run.seed = kRandomSeed;
    run.deadline = kDeadline;
    run.startHearts = kStartHearts;
    run.late = "the mime's fight did not go on in time: ";
    run.firstStep = "peek";
    run.blastShot = "mimedeath.png";
    run.blastUpdates = kBlastUpdates;
    return run;
}

class MimeProbe : public BossStreetProbe {
public:
    MimeProbe()
        : BossStreetProbe(MimeStreetRun())
    {
    }

private:
    const char* ProbeName() const override { return "mime_probe"; }

    void UpdateStep() override
    {
        // The street's wave would wear the head out while it waits for the
        // mime, and its hits would tint the pictures: the head cannot be
        // hurt until the mime's blast (which ends that itself).
        if (mStep == "peek" || mStep == "entrance" || mStep == "zap" || mStep == "fight")
            KeepTheHeadUnhurt();
        MimeBoss* mime = Find<MimeBoss>();
        if (!mime) {
            Fail("the mime street has no mime");
            return;
        }
        if (mStep == "peek")
            PassThePeek(*mime);
        else if (mStep == "entrance")
            MeetTheMime(*mime);
        else if (mStep == "zap")
            WaitForTheZap();
        else if (mStep == "fight")
            WearDown(*mime);
        else if (mStep == "kill")
            Kill(*mime);
        if (mStep == "zap")
            KeepUp(*mime, kKeepUpDistance);
        else if (mStep == "fight")
            KeepUp(*mime, kFightKeepUpDistance);
    }

    void ShotSaved(const std::string& shot) override
    {
        if (shot == "mime.png")
            GoTo("fight");
        else if (shot == "mimefight.png")
            GoTo("kill");
        else
            GoTo("level end");
    }

    // 1. Rolls right through the peek; stops while the mime slides away.
    void PassThePeek(MimeBoss& mime)
    {
        if (mime.mState == MimeBoss::STATE_PEEK_DOWN) {
            mSawPeek = true;
            HoldRightKey(false);
            return;
        }
        if (mime.mState != MimeBoss::STATE_WAITING) {
            HoldRightKey(true);
            return;
        }
        if (!mSawPeek) {
            Fail("the mime never peeked");
            return;
        }
        std::fprintf(stderr, "mime_probe: the mime peeked and waits after %d updates\n", mUpdatesLoaded);
        mime.mEntryTimer = 0;
        GoTo("entrance");
    }

    // 2. Rolls toward the mime once it backs in, until the fight begins.
    void MeetTheMime(MimeBoss& mime)
    {
        HoldRightKey(mime.mState == MimeBoss::STATE_REVERSING);
        if (mime.mState != MimeBoss::STATE_FIGHTING)
            return;
        std::fprintf(stderr, "mime_probe: the fight begins after %d updates\n", mUpdatesLoaded);
        LaunchZapBesideTheHead();
        GoTo("zap");
    }

    void LaunchZapBesideTheHead()
    {
        auto* zap = dynamic_cast<AppLib::ZapMissile*>(
            AppLib::GetObjectFactory().CreateObjectByName("zapmissile", true, false));
        if (!zap) {
            Fail("no zap missile could be made");
            return;
        }
        const Vec2 head = mBoard->mPlayer->GetPos();
        zap->SetPosXY(head.x + kZapBesideHead, -2.0f * static_cast<float>(mBoard->mHeight));
        zap->mTargetPos = { head.x + kZapBesideHead, static_cast<float>(mBoard->GetGroundY()) - 70.0f };
        mBoard->AddObject(zap, true);
        mZapId = zap->mId;
    }

    // 3. The missile has landed.
    void WaitForTheZap()
    {
        auto* zap = dynamic_cast<AppLib::ZapMissile*>(mBoard->GetObjectById(mZapId));
        if (!zap) {
            Fail("the zap missile went before it landed");
            return;
        }
        if (zap->mState == AppLib::ZapMissile::STATE_LANDED)
            SaveShotAfter(kZapUpdates, "mime.png");
    }

    // 4. Past two thirds of its hit points; the fight goes on a while.
    void WearDown(MimeBoss& mime)
    {
        if (mime.mPhase < 2) {
            StrikeTheFace(mime, mime.mHitPoints - mime.mMaxHitPoints / 3 + 1);
            return;
        }
        // The fight goes on a while; then the picture, once the mime is in
        // view rather than driving off past its right edge.
        if (CountedPast(kFightUpdates) && Across(mime.GetPos().x) <= kMimeInView)
            SaveShot("mimefight.png");
    }

    // 5. Killed; its blast has gone off and its chunks fly.
    void Kill(MimeBoss& mime)
    {
        if (mime.mState == MimeBoss::STATE_FIGHTING)
            StrikeTheFace(mime, mime.mHitPoints);
        if (mime.mState == MimeBoss::STATE_DEAD)
            GoTo("blast");
    }

    // A strike of one of the head's limbs on the face (refused while the
    // face's cooldown for that limb runs: the step tries again).
    void StrikeTheFace(MimeBoss& mime, int damage) { StrikeWithALimb(*mime.mFace, damage, mime.GetAimPos()); }

    // The mime drives away in bursts: the head keeps close behind it, so
    // that the pictures show it at the view's right.
    void KeepUp(MimeBoss& mime, float distance)
    {
        HoldRightKey(mime.GetPos().x - mBoard->mPlayer->GetPos().x > distance);
    }

    int mZapId = -1;
    bool mSawPeek = false;
};

} // namespace

int MimeProbeMain(int argc, char** argv)
{
    return RunBossStreetProbe<MimeProbe>(argc, argv, "mime_probe <folder>");
}
