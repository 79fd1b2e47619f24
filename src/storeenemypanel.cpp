// The lab's enemy panel: the pictures of the enemy kinds chosen for the
// coming level, its bosses and the back button.

#include "src/store.h"

#include "appframework/animlib/anim.h"
#include "appframework/stringtable.h"
#include "appframework/tuning.h"
#include "src/enemyinfopanel.h"
#include "src/enemypanelbutton.h"
#include "src/gameapp.h"
#include "src/gameobject.h"
#include "src/levelsmanager.h"
#include "src/objectfactory.h"
#include "src/playerprofile.h"

#include <memory>

namespace AppLib {

namespace {

// Folder prefix that VehiclePicture joins directly to a class name to form the image path.
constexpr const char* kVehiclePictures = "images/items_halfsize/vehicles/";
constexpr const char* kBossBacking = "images/lab/enemy_panel_button";
constexpr const char* kBackAnim = "images/lab/button_done.m5k";
constexpr const char* kPictureFont = "FONT_BUTTON_LAB_SMALL";
constexpr const char* kBackFont = "FONT_BUTTON_LAB_BIG";
// Joined to an info group or boss name to form the string-table key of the shown name.
constexpr const char* kNameSuffix = "_compendium_name";
// The object type bit that keeps a boss out of the panel.
constexpr uint32_t kNotPreviewedType = 0x8;

int Scaled(float length)
{
    return static_cast<int>(length * ScreenScale());
}

// A made object of the class, or null when the factory knows none.
std::unique_ptr<GameObject> MakeSample(const std::string& className)
{
    // Takes ownership of the made object. Callers only read its name data and preview scale; the
    // object is destroyed when the pointer leaves scope.
    return std::unique_ptr<GameObject>(GetObjectFactory().CreateObjectByName(className, true, false));
}

ImageRef VehiclePicture(const std::string& className)
{
    ImageRef picture;
    gGameApp->GetImage(picture, kVehiclePictures + className, true, false);
    return picture;
}

} // namespace

// CreateButtonPanel must come first, because the choice and boss buttons go into mButtonPanel.
// mBottomButton is cleared here and then set again by the back button.
void Store::SetUpEnemyPanel()
{
    mEnemyInfoPanel->CreateButtonPanel();
    mEnemyInfoPanel->mBottomButton = nullptr;
    // Choices are read once and kept in mEnemyChoices. Later set-ups rebuild the buttons from that
    // cached list.
    if (mEnemyChoices.empty())
        ReadEnemyChoices();
    AddEnemyChoiceButtons();
    AddEnemyPanelBackButton();
    AddBossButtons();
}

void Store::ReadEnemyChoices()
{
    // Class names come from the profile list "spawnchoices". A name the factory cannot make gets
    // no choice and no button.
    const PlayerProfile::StringList classes = mApp->mProfile->GetList("spawnchoices");
    for (const std::string& className : classes) {
        const std::unique_ptr<GameObject> sample = MakeSample(className);
        if (!sample)
            continue;
        EnemyChoice choice;
        choice.mImage = VehiclePicture(className);
        choice.mName = GetLocalizedString(sample->GetInfoGroup() + kNameSuffix);
        // Only the x part of the preview scale is kept.
        choice.mPreviewScale = sample->GetPreviewScale().x;
        mEnemyChoices.push_back(choice);
    }
}

void Store::AddEnemyChoiceButtons()
{
    // At scale 1 the tuning defaults give 150-pixel square buttons placed 190 apart across and 160
    // apart down.
    const int left = Scaled(GetTuningFloat(0, TUNING_KEY, 35.0f));
    const int top = Scaled(GetTuningFloat(0, TUNING_KEY, 85.0f));
    const int size = Scaled(GetTuningFloat(0, TUNING_KEY, 150.0f));
    const int columnPitch = Scaled(GetTuningFloat(0, TUNING_KEY, 150.0f + 40.0f));
    const int rowPitch = Scaled(GetTuningFloat(0, TUNING_KEY, 150.0f + 10.0f));
    const int columns = GetTuningInt(0, TUNING_KEY, 3);
    mEnemyInfoPanel->mColumns = columns;
    int x = left;
    int y = top;
    for (size_t k = 0; k < mEnemyChoices.size(); ++k) {
        const EnemyChoice& choice = mEnemyChoices[k];
        // Ids run on from kFirstEnemyChoiceId in choice order. The bosses then take the next id
        // after the last choice.
        auto* button = new EnemyPanelButton(kFirstEnemyChoiceId + static_cast<int>(k), this);
        button->SetHintText(choice.mName);
        button->mHintBoxWidth = Scaled(150.0f);
        button->mHintBoxHeight = Scaled(70.0f);
        button->SetFont(mApp->GetFont(kPictureFont));
        button->mSubscriptFont = mApp->GetFont(kPictureFont);
        button->mItemIcon = choice.mImage;
        button->Resize(x, y, size, size);
        // The picture is drawn at 90% of the class's preview scale.
        button->mIconScale = 0.9f * choice.mPreviewScale;
        mEnemyInfoPanel->mButtonPanel->AddWidget(button);
        mEnemyInfoPanel->mButtons.push_back(button);
        x += columnPitch;
        // This wraps the row after every columns-th button. With 3 columns, button k=3 lands at
        // (left, top + rowPitch).
        if (static_cast<int>(k + 1) % columns == 0) {
            x = left;
            y += rowPitch;
        }
    }
}

void Store::AddEnemyPanelBackButton()
{
    // The kCatchAllId id makes ButtonClick route this press to CloseEnemyPanel.
    AnimButtonWidget* back = CreateLabButton(kCatchAllId, this, GetLocalizedString("back"));
    back->LoadAnim(kBackAnim);
    back->SetFont(mApp->GetFont(kBackFont));
    const float s = ScreenScale();
    // Centres the button on x = 530 scaled, using the width set by LoadAnim. At scale 1, a
    // 200-wide button gets x = 430.
    const int x = static_cast<int>(530.0f * s - static_cast<float>(back->mWidth) / 2.0f);
    back->Resize(x, Scaled(545.0f), back->mWidth, back->mHeight);
    mEnemyInfoPanel->AddWidget(back);
    // OpenEnemyPanel gives keyboard focus to this button.
    mEnemyInfoPanel->mBottomButton = back;
}

void Store::AddBossButtons()
{
    if (!mApp->mLevelsManager)
        return;
    const PlayerProfile& profile = *mApp->mProfile;
    const int level = profile.GetLevelNum();
    const int sublevel = profile.GetSublevelNum();
    // Every boss button shares this one id.
    const int id = kFirstEnemyChoiceId + static_cast<int>(mEnemyChoices.size());
    // Several bosses stand side by side rather than on one spot.
    const int pitch = Scaled(GetTuningFloat(0, TUNING_KEY, 190.0f));
    int x = 0;
    // Walks the boss indices until GetSublevelBoss returns null. x only advances for added
    // buttons, so a skipped boss leaves no gap.
    for (int i = 0;; ++i) {
        const BossInfo* boss = mApp->mLevelsManager->GetSublevelBoss(level, sublevel, i);
        if (!boss)
            break;
        if (AddBossButton(*boss, id, x))
            x += pitch;
    }
}

bool Store::AddBossButton(const BossInfo& boss, int id, int x)
{
    // A boss gets a button if it has been seen or if its mHidePreviewIfUnseen is set.
    const bool seen = mApp->mProfile->HasSeenObject(boss.mName);
    if (!seen && !boss.mHidePreviewIfUnseen)
        return false;
    // This is set as soon as a boss passes the seen test, even if the sample check below then
    // rejects it.
    mEnemyPanelFilled = true;
    const std::unique_ptr<GameObject> sample = MakeSample(boss.mName);
    if (!sample || (sample->mFlags & kNotPreviewedType))
        return false;

    auto* button = new EnemyPanelButton(id, this);
    ImageRef backing;
    mApp->GetImage(backing, kBossBacking, true, false);
    // The backing's centre goes to (0, 0) before the button takes the anim.
    if (AnimLib::Anim* anim = AnimLib::GetAnimFromImage(backing)) {
        anim->SetCenter(0.0f, 0.0f);
        button->SetAnim(anim);
    }
    button->mItemIcon = VehiclePicture(boss.mName);
    button->SetHintText(GetLocalizedString(boss.mName + kNameSuffix));
    button->mSubscriptFont = mApp->GetFont(kPictureFont);
    button->mIconScale = sample->GetPreviewScale().x;
    // This runs after SetAnim and enlarges the button's current size to 1.7 times its width and
    // 1.5 times its height, on a row at scaled y = 470.
    button->Resize(x, Scaled(470.0f), static_cast<int>(1.7f * static_cast<float>(button->mWidth)),
        static_cast<int>(1.5f * static_cast<float>(button->mHeight)));
    if (!seen && GetTuningInt(0, TUNING_KEY, 1) != 0) {
        button->mIconSilhouette = true;
        button->SetHintText(u"???");
    }
    // Unlike the choice buttons, boss buttons are not added to mButtons.
    mEnemyInfoPanel->mButtonPanel->AddWidget(button);
    return true;
}

} // namespace AppLib
