/*
 * Turns a `TaskText` value into the words shown to the author. The enum value is the index into
 * one table of English and Chinese pairs, and `editor::inLanguage` picks the side to show. The
 * table must therefore keep the exact order of the enum.
 */
#include "editors/EditTaskTexts.h"

#include <array>

#include "editors/EditorWidgets.h"

namespace {

using T = editor::Bilingual;

// Several entries are fragments that callers join with names or numbers, so their leading colons
// and trailing spaces are part of the message.
constexpr std::array kTexts = {
    T{"Exported!", "导出成功!"},
    T{"Export failed: ", "导出失败: "},
    T{"the table cannot be written as it stands", "任务表无法按现状写出"},
    T{" is left as it was", " 保持原样"},
    T{" is written, but ", " 已写入，但 "},
    T{"The task table could not be read whole, so nothing is exported", "任务表未能完整读取，不会导出"},
    T{"No tools/tasktable beside the content folder: only the task table is written",
      "内容目录旁没有tools/tasktable: 只写入任务表"},
    T{"None", "无"},
    T{"Kill", "击杀"},
    T{"Collect or make", "收集或制作"},
    T{"Deliver goods", "送货"},
    T{"Go to a place", "前往目标地点"},
    T{"Talk to someone", "对话"},
    T{"Kill for someone", "为人击杀"},
    T{"Raise power", "提升体力"},
    T{"Finished cinema", "完成剧情"},
    T{"Rewards", "奖励"},
    T{"Reward counts", "奖励数量"},
    T{"Monsters", "怪物"},
    T{"Kill counts", "击杀数量"},
    T{"Items", "物品"},
    T{"Item counts", "物品数量"},
    T{"Power", "体力"},
    T{": not a whole number: ", ": 不是整数: "},
    T{"rewardnum is null: the rewards need their counts", "rewardnum is null: 请输入奖励数量"},
    T{": the counts do not match the entries", ": 数量与条目个数不一致"},
    T{": every count must be above 0", ": 数量必须大于0"},
    T{": no item has the id ", ": 没有此id的物品 "},
    T{": no cinema has the id ", ": 没有此id的剧情 "},
    T{"The next task does not exist: ", "下一个任务不存在: "},
    T{"A task cannot be its own next task", "任务不能是自己的下一个任务"},
    T{"A monster name is empty", "怪物名字不能为空"},
    T{": no monster is named ", ": 没有此名字的怪物 "},
    T{": a monster is listed twice: ", ": 怪物重复: "},
    T{"The task of the form was deleted; the form is closed", "表单中的任务已被删除，表单已关闭"},
    T{"Deleted tasks ", "已删除任务 "},
    T{"; no longer the next task of ", "; 不再是以下任务的下一个任务: "},
    T{"; still named by ", "; 仍被以下内容引用: "},
};
// Catches an entry added on one side only, as long as `stillNamedBy` remains the last enum value.
// It compares sizes, so two swapped entries would still compile.
static_assert(kTexts.size() == static_cast<size_t>(TaskText::stillNamedBy) + 1, "a text for every entry");

}  // namespace

std::string taskText(TaskText text) { return editor::inLanguage(kTexts[static_cast<size_t>(text)]); }
