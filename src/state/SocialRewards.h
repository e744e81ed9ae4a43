// The rewards of the share and review dialog, kGold each.
//
// The review: PlayerData::isPingLun is set when the player goes to review, and the HUD's reward tip pays
// the review reward (payReview) each time it is taken.
//
// The share: the first share that the social network confirms pays the share reward, once for the
// player. PlayerData::isShared is set as soon as the player taps share; when the player's first share
// is refused, cancelled, or left without an answer (its dialog closed first), it is cleared again, so
// that the reward is still to be had. A share is told its outcome once: a second answer pays nothing.
//
//   SocialRewards::Share share = SocialRewards::Share::begin();   // the tap
//   if (share.end(success)) ...;                                   // the answer: true when it paid
#pragma once

#include <cstdint>

namespace SocialRewards {

inline constexpr int32_t kGold = 50;

// The review reward: PlayerData::isPingLun set, kGold added (the gold stops at its largest value) and
// "BROADCAST_ButEvent" sent.
void payReview();

// One share the player started.
class Share {
public:
    // The tap: sets PlayerData::isShared; the share pays when it was not set yet.
    static Share begin();

    // The network's answer: a confirmed share that pays adds kGold and sends "BROADCAST_ButEvent"; a
    // paying share that is not confirmed clears PlayerData::isShared. True when it paid; an answer after
    // the first, or after drop, changes nothing.
    bool end(bool confirmed);
    // No answer will be heard: as a share that was not confirmed.
    void drop() { end(false); }

    bool pays() const { return m_pays; }
    bool answered() const { return m_answered; }

private:
    explicit Share(bool pays) : m_pays(pays) {}

    bool m_pays;
    bool m_answered = false;
};

}  // namespace SocialRewards
