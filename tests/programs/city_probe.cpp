// Runs the game as its program does, on the data archive of the working
// folder, and once the title screen shows goes straight into the city
// level at the console ("level 2-a"), with the random numbers seeded the
// same way every run. Each step below waits for the one before:
//
// 1. The head walks on from the left edge; once the walk-on has ended,
//    the Right arrow key is held, the head rolls along the street and the
//    camera follows it, while the waves bring planes and tanks.
// 2. "city.png": the street (sky, clouds, far skyline, back buildings,
//    decorations, the road and a building ahead) with the head and the
//    vehicles, once enough of them have come.
// 3. "fliers.png": a rocket tank and a drone brought at the console; once
//    one of the tank's missiles dives onto its bullseye the drone, sent
//    over the head, beams the limbs: the picture shows the pulsing
//    bullseye, the falling missile and the beam. Then both go.
// 4. "street.png": the street's people and props: the head rolls on until
//    a pedestrian in view runs from it; then every car and hydrant in view
//    takes a hit of the head (as a limb's touch gives it), each truck in
//    its middle third; the picture shows the wrecks shaking amid their
//    glass and pieces, crumpled trucks, squashed hydrants and the runners.
// 5. "collapse.png": the head rolls on until the next building stands in
//    view; a blow takes it to its last damage level (it shakes, sheds glass
//    and throws people out of its windows), a second one destroys it, and
//    the picture shows it coming down over its spreading crater.
// 6. Every enemy building takes a blow of all its hit points; the level
//    is won when the last one's collapse ends: "won.png", while the award ball flies in.
// 7. The console starts "level 2-b", the street on the intro mode: nothing
//    comes while its first building stands untouched, until a blow on it.
// 8. "props.png": the console starts the Tokyo street ("level 2-c"); once
//    the head has walked on, a billboard, a cone, an electric pole and a
//    flower box are put up either side of it from the street's own npc entries,
//    and the picture shows them standing.
// 9. "tokyo.png": the head rolls on, the buildings before it brought down
//    by blows, until the Tokyo tower stands in view with lamps lit on its
//    billboard, scrolling its messages.
// 10. "booth.png": the console starts the checkpoint street ("level 2-d");
//    the head rolls up to the booth, whose cutscene takes the screen over
//    while the street stands still and throws its debris on the smash; at
//    its end the booth lies smashed and its guard runs off, pictured once
//    he has run a while. Then the console starts the pole tutorial
//    ("level 2-e"), whose early pole must stand at rest once the head has
//    walked on.
//    Then it quits.
//
// The pictures go to the folder given as the only argument. Messages the
// game would show in a box go to standard error instead, so that none
// waits for a click on the virtual display.
//
// Exit status: the game's own (0 after a normal end), or 1 when a step did
// not come in time or a picture was not written, with the reason on
// standard error.
#include "appframework/animlib/anim.h"
#include "appframework/mtrandom.h"
#include "appframework/textutil.h"
#include "probe_app.h"
#include "src/billboard.h"
#include "src/building.h"
#include "src/car.h"
#include "src/colorfade.h"
#include "src/cone.h"
#include "src/dcbooth.h"
#include "src/dcguard.h"
#include "src/electricpole.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/games/citygame.h"
#include "src/games/cityintrogame.h"
#include "src/games/dccutscene.h"
#include "src/games/dcfirstcitygame.h"
#include "src/games/electricpoletutorial.h"
#include "src/hydrant.h"
#include "src/person.h"
#include "src/playerprofile.h"
#include "src/titlescreen.h"
#include "src/tokyobillboardbuilding.h"
#include "src/vehicles/drone.h"
#include "src/vehicles/dronebeam.h"
#include "src/vehicles/missile.h"
#include "src/vehicles/missiletarget.h"
#include "src/vehicles/tank.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRandomSeed = 5150;
constexpr int kStartHearts = 3;
// Updates after the loading before the whole run must have ended.
constexpr int kDeadline = 15000;
// Vehicles in view before the picture of the street is taken, and how far
// the camera has moved on by then.
constexpr int kVehiclesWanted = 2;
constexpr float kCameraTravel = 300.0f;
// The share of the view's width either side where a vehicle does not count
// as in the picture yet.
constexpr float kViewMargin = 0.1f;
// Updates between the smash of the street's props and its picture, for
// the glass and the pieces to fly.
constexpr int kSmashUpdates = 25;
// The particle layer of a wreck's glass.
constexpr int kGlassLayer = 33;
// The seconds of the level's end left when the award ball has flown in.
constexpr float kBallInCountdown = 1.0f;
// Where in the view a building stands when the head stops for it (shares
// of the view's width), the share of its hit points the first blow leaves,
// and the updates after each blow.
constexpr float kBuildingViewLeft = 0.35f;
constexpr float kBuildingViewRight = 0.85f;
constexpr float kLeftAfterFirstBlow = 0.25f;
// The shake of the first blow ends before the second: a sinking
// building's collapse would end with it.
constexpr int kDamageUpdates = 40;
constexpr int kCollapseUpdates = 45;
// Updates the intro street is watched for spawns before its building is
// struck.
constexpr int kQuietUpdates = 300;
// Where the props of "props.png" stand from the head (which the camera
// keeps in the middle of the view), out of its limbs' reach and apart
// enough for none to clear another away; and the updates they stand
// before the picture. Then the billboard's lamp columns that show.
struct PropPlace {
    const char* kind;
    float offset;
};
constexpr PropPlace kPropPlaces[]
    = { { "Decoration", -560.0f }, { "Billboard", -300.0f }, { "Cone", 260.0f }, { "ElectricPole", 520.0f } };
constexpr int kPropsUpdates = 30;
constexpr size_t kShownLampColumns = 30;
// The street with the Tokyo tower.
constexpr char16_t kTokyoLevel[] = u"level 2-c";
// The checkpoint street, the updates its guard runs before its picture,
// the pole tutorial and where its early pole stands (a share of the width).
constexpr char16_t kCheckpointLevel[] = u"level 2-d";
constexpr int kGuardRunUpdates = 40;
constexpr char16_t kPoleTutorialLevel[] = u"level 2-e";
constexpr float kEarlyPoleShare = 0.8f;
// Where the rocket tank is brought (a share of the view's width); how high
// a diving missile is (shares of the board's height) when the drone is
// sent over the head, and while the picture may be taken.
constexpr float kTankViewShare = 0.75f;
constexpr float kDroneSentAt = -0.15f;
constexpr float kMissileShotTop = 0.15f;
constexpr float kMissileShotBottom = 0.6f;

class CityProbe : public ProbeApp {
public:
    void Update() override
    {
        GameApp::Update();
        if (ShotPending() || !RunOn(kDeadline, [&] {
                return "the city level did not run its course in time: " + mStep + WhereThePeopleAre();
            }))
            return;
        if (!mLevelAsked) {
            if (mTitleScreen && mWidgetManager->HasWidget(mTitleScreen) && mFadeFX->IsIdle())
                StartCityLevel();
            return;
        }
        if (mBoard && !dynamic_cast<AppLib::CityGame*>(mBoard)) {
            Fail("level 2-a is not played on the city mode");
            return;
        }
        auto* city = dynamic_cast<AppLib::CityGame*>(mBoard);
        if (!city || !mFadeFX->IsIdle())
            return;
        if (mStep == "walk-on")
            WaitForWalkOn(*city);
        else if (mStep == "street")
            WaitForVehicles(*city);
        else if (mStep == "fliers")
            WaitForFliers(*city);
        else if (mStep == "runners")
            WaitForRunnerThenSmash(*city);
        else if (mStep == "smashed")
            WaitForDebris(*city);
        else if (mStep == "to building")
            RollToNextBuilding(*city);
        else if (mStep == "damaged")
            WaitThenDestroy(*city);
        else if (mStep == "collapsing")
            WaitForCollapse(*city);
        else if (mStep == "win")
            WaitForWin(*city);
        else if (mStep == "quiet start")
            WatchQuietStart(*city);
        else if (mStep == "tokyo walk-on")
            WaitForTokyoWalkOn(*city);
        else if (mStep == "props standing")
            WaitForPropsToStand(*city);
        else if (mStep == "to tower")
            RollToTower(*city);
        else if (mStep == "to booth")
            RollToBooth(*city);
        else if (mStep == "guard running")
            WaitForGuard(*city);
        else if (mStep == "pole tutorial")
            CheckEarlyPole(*city);
    }

private:
    const char* ProbeName() const override { return "city_probe"; }

    void Saved(const std::string& shot) override
    {
        if (shot == "city.png")
            BringFliers();
        else if (shot == "fliers.png")
            SendFliersAway();
        else if (shot == "street.png")
            mStep = "to building";
        else if (shot == "collapse.png")
            BringBuildingsDown();
        else if (shot == "won.png")
            StartIntroStreet();
        else if (shot == "props.png")
            mStep = "to tower";
        else if (shot == "tokyo.png")
            StartCheckpointStreet();
        else if (shot == "booth.png")
            StartPoleTutorial();
    }

    // On the title screen, as a player types it at the console.
    void StartCityLevel()
    {
        mLevelAsked = true;
        mProfile->SetHitPoints(kStartHearts * PlayerProfile::GetHitPointsPerHeart());
        // The head rolls a long way under the planes' bombs before it meets
        // people: it must not be killed on the way.
        mAppFlags |= APPFLAG_INVINCIBLE;
        SeedRandom(kRandomSeed);
        RunConsoleLine(u"level 2-a");
        if (!mBoard)
            return;
        // The console leaves the new field paused under it; closing it
        // gives the field the focus again, which resumes the game.
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
    }

    void WaitForWalkOn(AppLib::CityGame& city)
    {
        if (!mStartCameraKnown) {
            mStartCameraX = city.mCameraPos.x;
            mStartCameraKnown = true;
        }
        if (city.mWalkingOn || !city.mPlayer)
            return;
        if (city.mPlayer->GetPos().x < city.mWalkOnDestX) {
            Fail("the walk-on ended short of its end");
            return;
        }
        HoldRightKey(true);
        mStep = "street";
    }

    void WaitForVehicles(AppLib::CityGame& city)
    {
        const float left = city.GetViewOrigin().x + kViewMargin * static_cast<float>(city.mWidth);
        const float right = city.GetViewOrigin().x + (1.0f - kViewMargin) * static_cast<float>(city.mWidth);
        int vehicles = 0;
        for (AppLib::GameObject* object : city.mObjects) {
            const float x = object->GetWorldPos().x;
            if (object->AsEnemyVehicle() && !object->IsKilled() && left < x && x < right)
                ++vehicles;
        }
        if (vehicles < kVehiclesWanted)
            return;
        if (city.mCameraPos.x < mStartCameraX + kCameraTravel) {
            Fail("the camera did not follow the head");
            return;
        }
        HoldRightKey(false);
        SaveShot("city.png");
        mStep = "shooting city";
    }

    // A rocket tank well in view and a drone, at the console.
    void BringFliers()
    {
        auto* city = dynamic_cast<AppLib::CityGame*>(mBoard);
        if (!city)
            return;
        const int x
            = static_cast<int>(city->GetViewOrigin().x + kTankViewShare * static_cast<float>(city->mWidth));
        RunConsoleLine(StringToWString(
            "spawn MissileTank at " + std::to_string(x) + "," + std::to_string(city->GetGroundY())));
        RunConsoleLine(u"spawn Drone");
        if (Fliers<AppLib::MissileTank>(*city).empty() || Fliers<AppLib::Drone>(*city).empty()) {
            Fail("the console brought no rocket tank or no drone");
            return;
        }
        mStep = "fliers";
    }

    // The live objects of the class on the field.
    template <typename T> static std::vector<T*> Fliers(AppLib::CityGame& city)
    {
        std::vector<T*> found;
        for (AppLib::GameObject* object : city.mObjects) {
            if (auto* kind = dynamic_cast<T*>(object); kind && !kind->IsDead())
                found.push_back(kind);
        }
        return found;
    }

    // A missile diving onto its bullseye: once it nears the view the drone
    // goes over the head, its beam ready; the picture is taken while the
    // missile falls in view and the beam shows.
    void WaitForFliers(AppLib::CityGame& city)
    {
        const float height = static_cast<float>(city.mHeight);
        AppLib::Missile* diving = nullptr;
        for (AppLib::Missile* missile : Fliers<AppLib::Missile>(city)) {
            if (missile->mState == AppLib::Missile::STATE_DIVING && missile->mTargetMarker)
                diving = missile;
        }
        const std::vector<AppLib::Drone*> drones = Fliers<AppLib::Drone>(city);
        if (!diving || drones.empty() || !city.mPlayer)
            return;
        AppLib::Drone& drone = *drones.front();
        if (!mDroneSent && diving->mPos.y > kDroneSentAt * height) {
            drone.SetPos({ city.mPlayer->GetPos().x, drone.mHoverY });
            drone.mBeamCooldown = 0;
            mDroneSent = true;
        }
        const bool inView
            = diving->mPos.y > kMissileShotTop * height && diving->mPos.y < kMissileShotBottom * height;
        if (!mDroneSent || !inView || !drone.mBeam || !drone.mBeam->mVisible)
            return;
        const std::vector<AppLib::MissileTarget*> bullseyes = Fliers<AppLib::MissileTarget>(city);
        if (bullseyes.empty() || !bullseyes.front()->IsOnScreen() || !drone.mBeam->IsOnScreen()) {
            Fail("a diving missile shows no bullseye in view, or the beam is out of view");
            return;
        }
        // The field stands still for the picture.
        mGameSpeed = city.mGameSpeed;
        city.mGameSpeed = 0;
        WritePlace(city, "MissileTarget", *bullseyes.front());
        WritePlace(city, "DroneBeam", *drone.mBeam);
        SaveShot("fliers.png");
        mStep = "shooting fliers";
    }

    // "city_probe: <kind> at x y width height": where the object is drawn
    // in the picture.
    void WritePlace(AppLib::CityGame& city, const char* kind, AppLib::GameObject& object)
    {
        const AnimLib::FRect& place = object.mScreenRect;
        std::fprintf(stderr, "%s: %s at %d %d %d %d\n", ProbeName(), kind,
            static_cast<int>(place.x - city.GetViewOrigin().x), static_cast<int>(place.y),
            static_cast<int>(place.w), static_cast<int>(place.h));
    }

    // The rocket tanks, drones and missiles leave the field, dropping
    // nothing; the street goes on.
    void SendFliersAway()
    {
        auto* city = dynamic_cast<AppLib::CityGame*>(mBoard);
        if (!city)
            return;
        std::vector<AppLib::GameObject*> fliers;
        for (AppLib::GameObject* object : city->mObjects) {
            if (dynamic_cast<AppLib::MissileTank*>(object) || dynamic_cast<AppLib::Drone*>(object)
                || dynamic_cast<AppLib::Missile*>(object))
                fliers.push_back(object);
        }
        for (AppLib::GameObject* flier : fliers) {
            flier->mLootKinds.clear();
            flier->SetDead(true);
        }
        city->mGameSpeed = mGameSpeed;
        mStep = "runners";
    }

    // For a step that timed out: the head's and the view's x, each
    // pedestrian's x and state, and each building's x and hit points.
    std::string WhereThePeopleAre()
    {
        auto* city = dynamic_cast<AppLib::CityGame*>(mBoard);
        if (!city)
            return "";
        if (!city->mPlayer)
            return " (the head is gone)";
        std::string where = " (head at " + std::to_string(static_cast<int>(city->mPlayer->GetPos().x))
            + ", view from " + std::to_string(static_cast<int>(city->GetViewOrigin().x)) + "; people:";
        std::string buildings = "; buildings:";
        for (AppLib::GameObject* object : city->mObjects) {
            if (auto* person = dynamic_cast<AppLib::Person*>(object))
                where += " " + std::to_string(static_cast<int>(person->GetPos().x)) + " in state "
                    + std::to_string(person->mState);
            if (dynamic_cast<AppLib::EnemyBuilding*>(object))
                buildings += " " + std::to_string(static_cast<int>(object->GetPos().x)) + " with "
                    + std::to_string(object->GetHitPoints()) + " hit points";
        }
        return where + buildings + ")";
    }

    // Whether the object's position lies within the view.
    static bool InView(AppLib::CityGame& city, AppLib::GameObject& object)
    {
        const float x = object.GetWorldPos().x;
        const float left = city.GetViewOrigin().x;
        return left < x && x < left + static_cast<float>(city.mWidth);
    }

    // The street's props in view, of the class.
    template <typename T> static std::vector<T*> InViewOf(AppLib::CityGame& city)
    {
        std::vector<T*> found;
        for (AppLib::GameObject* object : city.mObjects) {
            if (auto* prop = dynamic_cast<T*>(object); prop && InView(city, *prop))
                found.push_back(prop);
        }
        return found;
    }

    // Once a pedestrian on screen runs from the head, the props in view
    // take the head's hits.
    void WaitForRunnerThenSmash(AppLib::CityGame& city)
    {
        const bool running
            = std::any_of(city.mObjects.begin(), city.mObjects.end(), [](AppLib::GameObject* object) {
                  auto* person = dynamic_cast<AppLib::Person*>(object);
                  return person && person->mOnScreen && person->mState == AppLib::Person::STATE_RUNNING;
              });
        // The head rolls on until it comes near enough to people for one to
        // run, with a car, truck or hydrant in view, then stops.
        const std::vector<AppLib::Car*> cars = InViewOf<AppLib::Car>(city);
        const std::vector<AppLib::Hydrant*> hydrants = InViewOf<AppLib::Hydrant>(city);
        if (!running || (cars.empty() && hydrants.empty())) {
            HoldRightKey(true);
            return;
        }
        HoldRightKey(false);
        for (AppLib::Car* car : cars) {
            if (!Smash(city, *car))
                return;
        }
        for (AppLib::Hydrant* hydrant : hydrants) {
            const Vec2 at = hydrant->GetWorldPos();
            hydrant->TakeHit(city.mPlayer, 10, at.x, at.y);
            if (hydrant->GetHitPoints() != 0) {
                Fail("a hydrant in view was not crushed by the head's hit");
                return;
            }
        }
        mStep = "smashed";
    }

    // The head's hit on a car wrecks it (counted when it was whole); on a
    // truck, in its middle, it crumples it. False after a failure.
    bool Smash(AppLib::CityGame& city, AppLib::Car& car)
    {
        auto* truck = dynamic_cast<Truck*>(&car);
        const bool whole = car.GetHitPoints() > 0;
        const Vec2 at = car.GetWorldPos();
        car.TakeHit(city.mPlayer, 0, at.x, at.y);
        if (truck ? truck->mCrushLevel < 0 : car.GetHitPoints() > 0) {
            Fail("a car or truck in view was not crushed by the head's hit");
            return false;
        }
        if (!truck && whole)
            ++mCarsWrecked;
        return true;
    }

    void WaitForDebris(AppLib::CityGame& city)
    {
        if (++mUpdatesSmashed < kSmashUpdates)
            return;
        if (mCarsWrecked > 0 && city.mParticleLayers[kGlassLayer].mParticles.empty()
            && city.mParticleLayers[kGlassLayer].mPending.empty()) {
            Fail("the wrecked cars threw no glass");
            return;
        }
        SaveShot("street.png");
        mStep = "shooting street";
    }

    // Each building takes a hit of all its hit points (the head's own body
    // never damages a building, so the blow comes from no one); the level
    // is won once the last collapse ends.
    void BringBuildingsDown()
    {
        std::vector<AppLib::GameObject*> buildings;
        for (AppLib::GameObject* object : mBoard->mObjects) {
            if (dynamic_cast<AppLib::EnemyBuilding*>(object))
                buildings.push_back(object);
        }
        for (AppLib::GameObject* building : buildings) {
            const Vec2 at = building->GetWorldPos();
            building->TakeHit(nullptr, building->GetHitPoints(), at.x, at.y);
        }
        if (buildings.empty()) {
            Fail("the city level has no enemy buildings");
            return;
        }
        mStep = "win";
    }

    // The first building right of the view's left edge that stands
    // untouched (the head's limbs strike the buildings it rolls into), or
    // merely standing.
    static AppLib::EnemyBuilding* NextBuilding(AppLib::CityGame& city, bool untouched)
    {
        AppLib::EnemyBuilding* next = nullptr;
        for (AppLib::GameObject* object : city.mObjects) {
            auto* building = dynamic_cast<AppLib::EnemyBuilding*>(object);
            if (building && building->GetHitPoints() > 0 && building->GetPos().x > city.GetViewOrigin().x
                && (!untouched || building->GetHitPoints() == building->mMaxHitPoints)
                && (!next || building->GetPos().x < next->GetPos().x))
                next = building;
        }
        return next;
    }

    // The head rolls right until the next building stands in the middle of
    // the view; then it stops and the building takes its first blow.
    void RollToNextBuilding(AppLib::CityGame& city)
    {
        AppLib::EnemyBuilding* building = NextBuilding(city, true);
        if (!building) {
            Fail("no untouched building is left ahead of the head");
            return;
        }
        const float x = building->GetPos().x - city.GetViewOrigin().x;
        const float width = static_cast<float>(city.mWidth);
        if (x > kBuildingViewRight * width) {
            HoldRightKey(true);
            return;
        }
        HoldRightKey(false);
        if (x < kBuildingViewLeft * width) {
            Fail("the head rolled past the building");
            return;
        }
        mBuilding = building->mId;
        const size_t people = InViewOf<AppLib::Person>(city).size();
        Strike(*building,
            building->GetHitPoints()
                - static_cast<int>(kLeftAfterFirstBlow * static_cast<float>(building->mMaxHitPoints)));
        const size_t thrown = InViewOf<AppLib::Person>(city).size() - people;
        if (building->mShownLevel != 2 || thrown == 0) {
            Fail("the first blow did not take the building to its last damage level (it shows "
                + std::to_string(building->mShownLevel) + ") and throw people out (" + std::to_string(thrown)
                + ")");
            return;
        }
        mUpdatesSinceBlow = 0;
        mStep = "damaged";
    }

    // A blow from no one at the building's middle.
    static void Strike(AppLib::EnemyBuilding& building, int damage)
    {
        const Vec2 at = building.GetWorldPos();
        building.TakeHit(nullptr, damage, at.x, at.y - 100.0f);
    }

    void WaitThenDestroy(AppLib::CityGame& city)
    {
        if (++mUpdatesSinceBlow < kDamageUpdates)
            return;
        auto* building = dynamic_cast<AppLib::EnemyBuilding*>(AppLib::GameObject::FindLiveObject(mBuilding));
        if (!building) {
            Fail("the struck building is gone");
            return;
        }
        if (city.mParticleLayers[kGlassLayer].mParticles.empty()
            && city.mParticleLayers[kGlassLayer].mPending.empty()) {
            Fail("the shaking building shed no glass");
            return;
        }
        Strike(*building, building->GetHitPoints());
        mUpdatesSinceBlow = 0;
        mStep = "collapsing";
    }

    void WaitForCollapse(AppLib::CityGame& /*city*/)
    {
        if (++mUpdatesSinceBlow < kCollapseUpdates)
            return;
        auto* building = dynamic_cast<AppLib::EnemyBuilding*>(AppLib::GameObject::FindLiveObject(mBuilding));
        if (!building || !building->mCollapsing || !building->mCraterAnim
            || building->mCraterAnim->IsStopped()) {
            Fail("the destroyed building is not collapsing over its crater");
            return;
        }
        SaveShot("collapse.png");
        mStep = "shooting collapse";
    }

    // The intro street, straight from the console.
    void StartIntroStreet()
    {
        RunConsoleLine(u"level 2-b");
        if (!dynamic_cast<AppLib::CityIntroGame*>(mBoard)) {
            Fail("level 2-b is not played on the city intro mode");
            return;
        }
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
        mUpdatesSinceBlow = 0;
        mStep = "quiet start";
    }

    // Nothing spawns while the watched building stands untouched; a blow
    // on it ends the quiet start.
    void WatchQuietStart(AppLib::CityGame& city)
    {
        auto* intro = dynamic_cast<AppLib::CityIntroGame*>(&city);
        if (!intro)
            return;
        for (AppLib::GameObject* object : city.mObjects) {
            if (object->AsEnemyVehicle()) {
                Fail("an enemy came before the intro street's first building was struck");
                return;
            }
        }
        if (++mUpdatesSinceBlow < kQuietUpdates)
            return;
        AppLib::EnemyBuilding* building = NextBuilding(city, false);
        if (!building) {
            Fail("the intro street has no building");
            return;
        }
        Strike(*building, 1);
        if (intro->mFirstBuildingUntouched) {
            Fail("a blow on the intro street's first building did not end its quiet start");
            return;
        }
        StartTokyoStreet();
    }

    // The Tokyo street, straight from the console.
    void StartTokyoStreet()
    {
        RunConsoleLine(kTokyoLevel);
        if (!dynamic_cast<AppLib::CityGame*>(mBoard)) {
            Fail("the Tokyo street is not played on the city mode");
            return;
        }
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
        mStep = "tokyo walk-on";
    }

    void WaitForTokyoWalkOn(AppLib::CityGame& city)
    {
        if (city.mWalkingOn || !city.mPlayer)
            return;
        PlaceProps(city);
    }

    // One of each of the street's props is put up near the head from
    // the street's own npc entries, as the street places them; the picture
    // follows once they have stood a moment.
    void PlaceProps(AppLib::CityGame& city)
    {
        const float head = city.mPlayer->GetWorldPos().x;
        for (const PropPlace& place : kPropPlaces) {
            const auto entry = std::find_if(
                city.mNpcEntries.begin(), city.mNpcEntries.end(), [&place](const NpcSpawnInfo& npc) {
                    return npc.mClassNames.size() == 1 && npc.mClassNames[0] == place.kind;
                });
            if (entry == city.mNpcEntries.end()
                || !city.CreateNpc(*entry, 0, static_cast<int>(head + place.offset))) {
                Fail(std::string("the Tokyo street has no ") + place.kind + " to place");
                return;
            }
        }
        mUpdatesSinceBlow = 0;
        mStep = "props standing";
    }

    void WaitForPropsToStand(AppLib::CityGame& city)
    {
        if (++mUpdatesSinceBlow < kPropsUpdates)
            return;
        const size_t billboards = InViewOf<AppLib::Billboard>(city).size();
        const size_t cones = InViewOf<AppLib::Cone>(city).size();
        const size_t poles = InViewOf<AppLib::ElectricPole>(city).size();
        if (billboards == 0 || cones == 0 || poles == 0) {
            Fail("the props placed ahead of the head are not in view: " + std::to_string(billboards)
                + " billboards, " + std::to_string(cones) + " cones, " + std::to_string(poles)
                + " poles; head at " + std::to_string(city.mPlayer->GetWorldPos().x) + ", view from "
                + std::to_string(city.GetViewOrigin().x));
            return;
        }
        SaveShot("props.png");
        mStep = "shooting props";
    }

    // The head rolls until the tower stands in view, short of its right
    // edge, then waits for lamps lit in the billboard's shown columns.
    void RollToTower(AppLib::CityGame& city)
    {
        AppLib::TokyoBillboardBuilding* tower = FirstOf<AppLib::TokyoBillboardBuilding>(city);
        AppLib::EnemyBuilding* next = NextBuilding(city, false);
        if (next && next != tower && InView(city, *next)) {
            // Another building stands in the way: down it goes at once,
            // rather than under the head's limbs.
            Strike(*next, next->GetHitPoints());
        }
        if (!tower) {
            // The street puts its buildings up as the head nears them.
            HoldRightKey(true);
            return;
        }
        const float x = tower->GetPos().x - city.GetViewOrigin().x;
        const bool placed = x < kBuildingViewRight * static_cast<float>(city.mWidth);
        HoldRightKey(!placed);
        if (!placed)
            return;
        if (x < 0) {
            Fail("the head rolled past the Tokyo tower");
            return;
        }
        if (!LampsLit(*tower))
            return;
        SaveShot("tokyo.png");
        mStep = "shooting tokyo";
    }

    // Whether some lamp of the billboard's shown columns is lit.
    static bool LampsLit(const AppLib::TokyoBillboardBuilding& tower)
    {
        for (const std::vector<char>& row : tower.mDotRows) {
            const size_t shown = std::min(row.size(), kShownLampColumns);
            if (std::find(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(shown), '*')
                != row.begin() + static_cast<std::ptrdiff_t>(shown))
                return true;
        }
        return false;
    }

    template <typename T> static T* FirstOf(AppLib::CityGame& city)
    {
        for (AppLib::GameObject* object : city.mObjects) {
            if (auto* found = dynamic_cast<T*>(object))
                return found;
        }
        return nullptr;
    }

    void WaitForWin(AppLib::CityGame& city)
    {
        if (city.IsLevelFinished() && city.mLevelEndCountdown <= kBallInCountdown) {
            SaveShot("won.png");
            mStep = "done";
        }
    }

    // The checkpoint street, straight from the console.
    void StartCheckpointStreet()
    {
        HoldRightKey(false);
        RunConsoleLine(kCheckpointLevel);
        if (!dynamic_cast<AppLib::DCFirstCityGame*>(mBoard)) {
            Fail("the checkpoint street is not played on the first city level's mode");
            return;
        }
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
        mStep = "to booth";
    }

    // The head rolls up to the booth; while its cutscene plays the street
    // stands still and the smash throws debris; at its end the guard runs.
    void RollToBooth(AppLib::CityGame& city)
    {
        AppLib::DCBooth* booth = static_cast<AppLib::DCFirstCityGame&>(city).GetBooth();
        if (!booth) {
            Fail("the checkpoint street has no booth");
            return;
        }
        if (booth->mState == AppLib::DCBooth::STATE_WAITING) {
            HoldRightKey(city.mPlayer && !city.mWalkingOn);
            return;
        }
        if (booth->mState == AppLib::DCBooth::STATE_CUTSCENE) {
            HoldRightKey(false);
            mDebrisSeen = mDebrisSeen || !booth->mCutscene->mParticles.mParticles.empty();
            return;
        }
        if (!mDebrisSeen) {
            Fail("the booth's cutscene threw no debris");
            return;
        }
        mUpdatesSinceBlow = 0;
        mStep = "guard running";
    }

    void WaitForGuard(AppLib::CityGame& city)
    {
        if (++mUpdatesSinceBlow < kGuardRunUpdates)
            return;
        const std::vector<AppLib::DCGuard*> guards = InViewOf<AppLib::DCGuard>(city);
        if (guards.size() != 1 || guards[0]->mState != AppLib::Person::STATE_RUNNING) {
            Fail("no guard runs from the smashed booth");
            return;
        }
        SaveShot("booth.png");
        mStep = "shooting booth";
    }

    // The pole tutorial, straight from the console.
    void StartPoleTutorial()
    {
        RunConsoleLine(kPoleTutorialLevel);
        if (!dynamic_cast<AppLib::ElectricPoleTutorialGame*>(mBoard)) {
            Fail("the pole tutorial is not played on its mode");
            return;
        }
        mWidgetManager->SetFocus(nullptr);
        mWidgetManager->SetFocus(mBoard);
        mStep = "pole tutorial";
    }

    // Once the head has walked on, the early pole stands at 0.8 of the
    // width, at rest.
    void CheckEarlyPole(AppLib::CityGame& city)
    {
        if (city.mWalkingOn || !city.mPlayer)
            return;
        auto* pole = FirstOf<AppLib::ElectricPole>(city);
        if (!pole || pole->mAutoShock
            || pole->GetPos().x < kEarlyPoleShare * static_cast<float>(city.mWidth) - 1.0f) {
            Fail("the pole tutorial's early pole is missing or shocks by itself; the head at "
                + std::to_string(city.mPlayer->GetPos().x) + ", the view's width " + std::to_string(city.mWidth)
                + ", the poles:" + ThePoles(city));
            return;
        }
        Finish();
    }

    // Each pole on the board in list order: where it stands, whether it
    // shocks by itself, whether it is dead.
    static std::string ThePoles(AppLib::CityGame& city)
    {
        std::string poles;
        for (AppLib::GameObject* object : city.mObjects) {
            if (auto* pole = dynamic_cast<AppLib::ElectricPole*>(object)) {
                poles += " " + std::to_string(pole->GetPos().x) + (pole->mAutoShock ? " shocking" : " at rest")
                    + (pole->IsDead() ? " dead" : "") + ";";
            }
        }
        return poles;
    }

    bool mLevelAsked = false;
    // The booth's cutscene threw its debris.
    bool mDebrisSeen = false;
    std::string mStep = "walk-on";
    // The camera's x when the level started.
    float mStartCameraX = 0;
    bool mStartCameraKnown = false;
    // Whole cars the head's hits wrecked on the street, and the updates
    // since.
    int mCarsWrecked = 0;
    int mUpdatesSmashed = 0;
    // The building struck for "collapse.png", and the updates since a blow
    // (or since the intro street started).
    int mBuilding = 0;
    int mUpdatesSinceBlow = 0;
    // The drone was sent over the head for the fliers' picture, and the
    // field's game speed while it stood still for it.
    bool mDroneSent = false;
    int mGameSpeed = 1;
};

} // namespace

int CityProbeMain(int argc, char** argv)
{
    return RunProbe(argc, argv, "city_probe <folder>", []() -> AppLib::AppBase* { return new CityProbe(); });
}
