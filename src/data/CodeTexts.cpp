/*
 * Holds the texts in both languages in one constant table and picks one by its id. The id serves
 * directly as the row's position, so the table must keep the order of CodeText; get reads the row,
 * and Global::isChinese decides which of its two texts is returned. The header's format and
 * nameAmount pass what get returns to fmt as the pattern. The whole table is also handed out by
 * all, which lets a caller compare each row's id with its position.
 */
#include "data/CodeTexts.h"

#include <array>

#include "data/Global.h"

namespace kro::Common {

namespace {

// The length comes from CodeText::count, so one row too many does not compile, but a missing one
// does: the rows after it move up and the last is left with null texts. Without the row of
// cooking, at position 21, get(CodeText::cooking) would return the text of making. Some rows agree
// in one language and differ in the other, as weaponRunningOut and weaponRunningLow do, so merging
// them would change what a player reads. Both texts of a row need the same values in the same
// order, as format passes one set for either language.
constexpr std::array<CodeTexts::Row, static_cast<size_t>(CodeText::count)> kRows{{
    {CodeText::progressSaved, "Progress saved!", "当前游戏已保存!"},
    {CodeText::insufficientStamina, "Insufficient STA!", "耐力不足!"},
    {CodeText::cannotRunPower, "Insufficient energy,unable to run", "体力不足，无法奔跑"},
    {CodeText::cannotRunStamina, "Insufficient energy，unable to run", "耐力不足，无法奔跑"},
    {CodeText::cannotRestPower, "Insufficient STA, unable to rest", "体力不足，无法休息!"},
    {CodeText::restTooSoon, "It has been:{}Wait:{}to rest again.", "与上一次休息间隔时间太短:{}需要:{}小时"},
    {CodeText::returningHome, "Return home...", "返回基地..."},
    {CodeText::loading, "Loading", "加载中"},
    {CodeText::weaponNeedsRepair, "Your weapoon needs repairng!", "你的武器已经损坏!"},
    {CodeText::weaponDamaged, "Your weapoon is damaged!", "你的武器已经损坏!"},
    {CodeText::weaponRunningOut, "Wapon durability is running out!", "武器耐久即将不足!"},
    {CodeText::weaponRunningLow, "Wapon durability is running low!", "武器耐久即将不足!"},
    {CodeText::equipmentRunningLow, "Equipment durability is running low!", "装备耐久即将不足!"},
    {CodeText::equipmentDamaged, "Your equipment is damaged!", "你的装备已经损坏!"},
    {CodeText::dragToAttack, "Please drag button to attack", "请拖拽摇杆蓄力以进行攻击"},
    {CodeText::mapNotUnlocked, "Map not unlocked!", "地图未解锁!"},
    {CodeText::bagIsFull, "Bag is  full!", "背包已满!"},
    {CodeText::weaponUnusable, "Current equipment is damaged and unusable!", "当前武器已损坏，无法使用"},
    {CodeText::dayLabel, "Day : ", "天 : "},
    {CodeText::durabilityFull, "Durability is full, no repair needed!", "耐久度已满，无需修复!"},
    {CodeText::pickUpNeedsSlots, "Please add Slot.", "背包格子不足!"},
    {CodeText::cooking, "Cooking", "烹饪中"},
    {CodeText::making, "Making", "制作中"},
    {CodeText::cookingRunning, "Cooking...", "烹饪中..."},
    {CodeText::makingRunning, "Making...", "制作中..."},
    {CodeText::totalTimeCooking, "Total Time:", "总时间："},
    {CodeText::timeRemaining, "Time Remaining：", "总时间："},
    {CodeText::hoursMinutes, "{}Hours{}Minutes", "{}小时{}分"},
    {CodeText::remainingToFinish, "Remaining\n{}Hours{}Minutes\nTo Finish", "尚需\n{}小时{}分\n制作完成"},
    {CodeText::craftingSucceeded, "Crafting Succeed：", "合成成功："},
    {CodeText::insufficientMaterial, "Insufficient material!", "材料不足!"},
    {CodeText::constructionComplete, "Construction complete：", "建造成功："},
    {CodeText::surviveDays, "Survive Days:", "生存天数:"},
    {CodeText::emptySlot, "Empty slot", "空存档"},
    {CodeText::restHours, "{} Hours", "{}小时"},
    {CodeText::bagSlotsFull, "Bag slots is full", "背包格子已满!"},
    {CodeText::bagSlotsFullLower, "bag slots is full", "背包格子已满!"},
    {CodeText::weaponSlotsFullBag, "Inventory is full", "武器栏已满"},
    {CodeText::weaponSlotsFull, "Inventory is full", "武器栏已满!"},
    {CodeText::equipmentMismatchBag, "Equipment type does not match.", "装备类型不符!"},
    {CodeText::equipmentMismatch, "Equipment type does not match.", "装备类型不符"},
    {CodeText::soldOut, "Sold Out!", "已售空!"},
    {CodeText::insufficientQuantity, "Insufficient quantity!", "需求物品不足!"},
    {CodeText::notEnoughSlot, "Not enough Slot", "背包空间不足!"},
    {CodeText::insufficientGold, "Insufficient fund", "金币不足!"},
    {CodeText::insufficientCurrency, "Insufficient fund", "货币不足"},
    {CodeText::dailyLimitReached, "Daily limit reached!", "每天仅限五次!"},
    {CodeText::watchFailed, "Failed!", "观看失败!"},
    {CodeText::gotFiveCoins, "Get five coins!", "获得5金币!"},
    {CodeText::shareTitle, "Enjoying Ashvale?", "喜欢灰谷吗？"},
    {CodeText::shareReviewOffer, "Rate the game and get {} gold!", "给游戏评个分吧，可获得{}金币！"},
    {CodeText::shareReviewButton, "Rate", "去评价"},
    {CodeText::shareAgain, "Share Ashvale with your friends!", "把灰谷分享给你的好友吧！"},
    {CodeText::shareFirstOffer, "Share Ashvale with your friends: your first share earns {} gold!",
     "分享给好友，首次分享可获得{}金币！"},
    {CodeText::shareButton, "Share", "分享"},
    {CodeText::shareCancelled, "Sharing cancelled", "分享已取消"},
    {CodeText::shareFailed, "Sharing failed", "分享失败"},
    {CodeText::shareGotGold, "You got {} gold!", "获得{}金币!"},
    {CodeText::shareLoginCancelled, "Login cancelled", "已取消登录"},
    {CodeText::shareLoginFailed, "Could not log in", "登录失败"},
    {CodeText::lessonMove, "Sliding rocker moving", "滑动摇杆进行移动"},
    {CodeText::lessonChangeMap, "tap to leave", "点击此处离开场景"},
    {CodeText::lessonOpenBag, "Tap to open your bag", "点击打开背包物品"},
    {CodeText::lessonRepairHere, "Equipment can be repaired here!", "这里可以进行装备修复等操作!"},
    {CodeText::lessonRepairKits, "With one of these two repair kits you can restore an item's durability here!",
     "当持有如下两种修复工具时可以在这里回复物品耐久值!!"},
    {CodeText::lessonUseItem, "Click on Usage items.", "点击使用物品"},
    {CodeText::benchLevel, "Lv", "级"},
    {CodeText::nameAmount, "{} x{}", "{} x{}"},
    {CodeText::gotItems, "Get {}", "获得{}"},
    {CodeText::reputationLessonSign,
     "When this sign appears above the character's head to triggger the reputation system, you can see your "
     "reputation here.",
     "当角色头上出现此标识时触发声望系统，你可以在这里看到你的声望值"},
    {CodeText::reputationLessonChoices,
     "Diferent choices will affect the change of reputation.Please choose carefully.",
     "不同的选项会关乎声望的改变，请妥善选择"},
}};

}  // namespace

// The result points to a string literal, so it stays valid for the life of the process and must
// not be freed. When it is used as a pattern, fmt checks it only at run time: a text with more
// "{}" than values makes format throw.
const char* CodeTexts::get(CodeText id) {
    // The id must be a member below count, since the position is not checked and count itself has
    // no row. Row::id plays no part in the lookup.
    const auto& row = kRows[static_cast<size_t>(id)];
    return Global::isChinese() ? row.ch : row.en;
}

// The span refers to the constant table itself, so nothing is copied and a caller may keep it.
std::span<const CodeTexts::Row> CodeTexts::all() { return kRows; }

}  // namespace kro::Common
