// What the task editor tells its author, in English and Chinese: the refusals of its save check, the
// outcome of an export and of a deletion, and the option texts of its dropdowns.
#pragma once

#include <string>

enum class TaskText {
    exported,
    exportFailed,
    cannotEncode,
    leftAsItWas,
    writtenBut,
    notReadWhole,
    sourceNotBeside,
    none,
    kindKill,
    kindCollect,
    kindDeliver,
    kindGoTo,
    kindTalk,
    kindKillFor,
    kindPower,
    fieldCinema,
    fieldRewards,
    fieldRewardCounts,
    fieldMonsters,
    fieldKillCounts,
    fieldItems,
    fieldItemCounts,
    fieldPower,
    notInteger,
    rewardCountsMissing,
    countsDiffer,
    countNotPositive,
    noSuchItem,
    noSuchCinema,
    noSuchNextTask,
    ownNextTask,
    emptyMonster,
    noSuchMonster,
    monsterTwice,
    taskGone,
    deletedTasks,
    nextTaskCleared,
    stillNamedBy,
};

// The text in the current language (Chinese for either Chinese, else English).
std::string taskText(TaskText text);
