/*
 * Pays the review and share gold through one helper that caps the balance and announces the
 * change. A share remembers from its tap whether it may pay, and only its first answer counts.
 */
#include "state/SocialRewards.h"

#include <algorithm>
#include <limits>

#include "data/GameData.h"
#include "framework/BroadcastCenter.h"
#include "state/PlayerData.h"

namespace SocialRewards {

namespace {

void payGold() {
    const int64_t sum = int64_t{PlayerData::Gold()} + kGold;
    PlayerData::Gold(static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
    kro::BroadcastCenter::BoradCast(kro::Common::GameData::BROADCAST_BuyEvent);
}

}  // namespace

void payReview() {
    PlayerData::isPingLun = true;
    payGold();
}

Share Share::begin() {
    // Read before the flag is set; afterwards every share would look like a repeat.
    const bool first = !PlayerData::isShared;
    PlayerData::isShared = true;
    return Share(first);
}

bool Share::end(bool confirmed) {
    if (m_answered) return false;
    m_answered = true;
    if (!m_pays) return false;
    if (!confirmed) {
        PlayerData::isShared = false;
        return false;
    }
    payGold();
    return true;
}

}  // namespace SocialRewards
