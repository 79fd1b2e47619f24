#pragma once

// What the probes that meet the lab check of its offer once the slot
// machine has ended.
#include "src/legpanel.h"
#include "src/legpanelbutton.h"
#include "src/playerprofile.h"
#include "src/store.h"

#include <string>
#include <vector>

// Empty when the lab rolled a fresh offer, kept it in the profile and shows
// each offered item in its slot (visible, its turning wheel gone); else
// what is wrong.
inline std::string LabOfferFault(AppLib::Store& store, PlayerProfile& profile)
{
    const std::vector<std::string>& offer = store.mLabItems;
    if (profile.GetBool("rerolllabitems", false) || profile.GetList("labitems") != offer)
        return "the lab did not roll and keep a fresh offer";
    if (offer.empty())
        return "the lab offers nothing";
    const std::vector<AppLib::AnimButtonWidget*>& slots = store.mLegPanel->mButtons;
    for (size_t i = 0; i < offer.size(); ++i) {
        auto* slot = i < slots.size() ? dynamic_cast<AppLib::LegPanelButton*>(slots[i]) : nullptr;
        if (!slot || slot->GetItemName() != offer[i] || slot->mUnfilled || !slot->mVisible)
            return "slot " + std::to_string(i) + " does not show the offered " + offer[i];
    }
    return std::string();
}
