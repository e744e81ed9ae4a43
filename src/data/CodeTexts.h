// The game's own texts that no message file holds: toasts and captions the code writes, each in English
// and Chinese, chosen by the language fixed at start-up (Chinese for cht and ch, English otherwise, as
// Global::isChinese). A text with "{}" takes its values in order (format).
//
//   hud->showDefaultToast(CodeTexts::get(CodeText::progressSaved));
//   CodeTexts::format(CodeText::hoursMinutes, h, m);   // "2Hours5Minutes", "2小时5分"
//   CodeTexts::nameAmount("Wild Berries", 3);          // "Wild Berries x3", in every language
//
// A new text is a member of CodeText and a row of the table (CodeTexts.cpp), in both languages; the
// content test checks that every row has both.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kro::Common {

enum class CodeText : int32_t {
    progressSaved,
    insufficientStamina,
    cannotRunPower,
    cannotRunStamina,
    cannotRestPower,
    restTooSoon,
    returningHome,
    loading,
    weaponNeedsRepair,
    weaponDamaged,
    weaponRunningOut,
    weaponRunningLow,
    equipmentRunningLow,
    equipmentDamaged,
    dragToAttack,
    mapNotUnlocked,
    bagIsFull,
    weaponUnusable,
    dayLabel,
    durabilityFull,
    pickUpNeedsSlots,
    cooking,
    making,
    cookingRunning,
    makingRunning,
    totalTimeCooking,
    timeRemaining,
    hoursMinutes,
    remainingToFinish,
    craftingSucceeded,
    insufficientMaterial,
    constructionComplete,
    surviveDays,
    emptySlot,
    restHours,
    bagSlotsFull,
    bagSlotsFullLower,
    weaponSlotsFullBag,
    weaponSlotsFull,
    equipmentMismatchBag,
    equipmentMismatch,
    soldOut,
    insufficientQuantity,
    notEnoughSlot,
    insufficientGold,
    insufficientCurrency,
    dailyLimitReached,
    watchFailed,
    gotFiveCoins,
    shareTitle,
    shareReviewOffer,
    shareReviewButton,
    shareAgain,
    shareFirstOffer,
    shareButton,
    shareCancelled,
    shareFailed,
    shareGotGold,
    shareLoginCancelled,
    shareLoginFailed,
    lessonMove,
    lessonChangeMap,
    lessonOpenBag,
    lessonRepairHere,
    lessonRepairKits,
    lessonUseItem,
    benchLevel,
    nameAmount,
    gotItems,
    reputationLessonSign,
    reputationLessonChoices,
    count
};

class CodeTexts {
public:
    struct Row {
        CodeText id;
        const char* en;
        const char* ch;
    };

    // The text in the player's language.
    static const char* get(CodeText id);
    template <typename... Args>
    static std::string format(CodeText id, const Args&... args) {
        return fmt::format(fmt::runtime(get(id)), args...);
    }
    // A name and an amount, joined the one way every text of ours joins them: "Wild Berries x3".
    static std::string nameAmount(std::string_view name, int64_t amount) {
        return format(CodeText::nameAmount, name, amount);
    }
    // Every row, in the order of CodeText.
    static std::span<const Row> all();
};

}  // namespace kro::Common
