/*
 * Holds the cinema editor's messages as English and Chinese pairs and hands one out by its
 * CinemaText. The enumerator's value is the index into the table, so the enum and the table must
 * keep the same order.
 */
#include "editors/EditCinemaTexts.h"

#include <array>

#include "editors/EditorWidgets.h"

namespace {

// The first pair belongs to exported (0), the fourth to frameCountZero (3). A new text goes to the
// same place here as its enumerator has in the enum. Some texts, such as exportFailed and
// notInteger, end in a colon and a space because the callers append a detail to them.
constexpr std::array kTexts = {
    editor::Bilingual{"Exported!", "导出成功!"},
    editor::Bilingual{"Export failed: ", "导出失败: "},
    editor::Bilingual{"The cinema file could not be read whole, so nothing is exported",
                      "剧情文件未能完整读取，不会导出"},
    editor::Bilingual{"The number of CinemaFrames cannot be 0", "CinemaFrames数量不能为0"},
    editor::Bilingual{"A message was added to frame ", "当前增加的是第"},
    editor::Bilingual{"A cinema keeps at least one frame", "至少要有一个剧情帧"},
    editor::Bilingual{"A frame keeps at least one message", "至少要有一段文字"},
    editor::Bilingual{"A message keeps at least one line", "至少要有一句话"},
    editor::Bilingual{"No cinema has this id; add a new cinema", "此id不存在，新建一个剧情"},
    editor::Bilingual{"Enter the start frame", "请输入初始剧情段id"},
    editor::Bilingual{"The start frame is not a frame of this cinema", "初始剧情段id错误"},
    editor::Bilingual{"Enter the number of speakers", "请输入对话人数"},
    editor::Bilingual{"Enter the task the cinema completes", "请输入完成的任务idx"},
    editor::Bilingual{"Enter the task the cinema hands out", "请输入领取的的任务idx"},
    editor::Bilingual{"Enter the frame's change of the good reputation", "请输入对话段的声望增减"},
    editor::Bilingual{"Enter the frame's change of the bad reputation", "请输入对话段的恶声望增减"},
    editor::Bilingual{"Enter the id of the item the frame moves", "请输入对话段影响的物品的idx"},
    editor::Bilingual{"Enter the count of the item the frame moves", "请输入对话段影响的物品的数量"},
    editor::Bilingual{"Enter the speaker's portrait", "请输入说话人的头像"},
    editor::Bilingual{"Enter the speaker's name", "请输入说话人的名字"},
    editor::Bilingual{"Enter the line", "请输入对话内容"},
    editor::Bilingual{"Enter the frame the line leads to", "请输入跳转frame"},
    editor::Bilingual{"The line leads to a frame that does not exist", "跳转到了错误的frame"},
    editor::Bilingual{"Enter the good reputation the choice needs", "请输入跳转需要善声望"},
    editor::Bilingual{"Enter the bad reputation the choice needs", "请输入跳转需要恶声望"},
    editor::Bilingual{"Not a whole number: ", "不是整数: "},
    editor::Bilingual{"A line cannot hold \"|\"", "对话内容不能含有\"|\""},
    editor::Bilingual{"That cinema was deleted, so its edits are dropped", "此剧情已被删除，修改未保存"},
    editor::Bilingual{"Shop", "商店"},
    editor::Bilingual{"Teammate", "队友"},
    editor::Bilingual{"Take the teammate", "带走队友"},
    editor::Bilingual{"None", "无"},
};
// Compares counts only: eventNone is 31, so 32 pairs are needed. Two swapped pairs still compile,
// and an enumerator added behind eventNone has to take its place in this check.
static_assert(kTexts.size() == static_cast<size_t>(CinemaText::eventNone) + 1, "a text for every entry");

}  // namespace

// The index is not range-checked, so the argument must be a declared enumerator.
std::string cinemaText(CinemaText text) { return editor::inLanguage(kTexts[static_cast<size_t>(text)]); }
