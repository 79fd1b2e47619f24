#include "src/legs/heart.h"

#include "appframework/systemmanager.h"
#include "appframework/tuning.h"
#include "src/gameapp.h"
#include "src/playerprofile.h"

#include <algorithm>

namespace AppLib {

HeartUI::HeartUI(BaseGame* /*board*/) { }

void HeartUI::GetHeartPos(Vec2* out, int index)
{
    const float scale = static_cast<float>(gGameApp->GetSystem().GetScreenHeight()) / 768.0f;
    const int last = std::max(0, GetHeartCount() - 1);
    const int heart = std::min(index, last);
    // Each length is whole pixels before the hearts are counted along.
    const int left = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 50.0f) * scale);
    const int spacing = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 45.0f) * scale);
    const int top = static_cast<int>(GetTuningFloat(0, TUNING_KEY, 50.0f) * scale);
    out->x = static_cast<float>(left + heart * spacing);
    out->y = static_cast<float>(top);
}

int HeartUI::GetHeartCount()
{
    const PlayerProfile& profile = *gGameApp->mProfile;
    return std::min(profile.GetHeartCount(), profile.GetMaxHearts());
}

} // namespace AppLib
