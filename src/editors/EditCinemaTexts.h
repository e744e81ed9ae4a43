// What the cinema editor tells its author, in English and Chinese: the refusals of its checks and
// limits, the outcome of an export, and the option texts of its event choices.
#pragma once

#include <string>

enum class CinemaText {
    exported,
    exportFailed,
    notReadWhole,
    frameCountZero,
    messageAdded,
    keepOneFrame,
    keepOneMessage,
    keepOneLine,
    noSuchCinema,
    enterStartFrame,
    noSuchStartFrame,
    enterPeopleNum,
    enterCompletedTask,
    enterReceivedTask,
    enterReputation,
    enterBadReputation,
    enterItemIdx,
    enterItemNum,
    enterIcon,
    enterName,
    enterLine,
    enterTarget,
    noSuchTarget,
    enterGoodNeed,
    enterBadNeed,
    notInteger,
    lineHoldsSeparator,
    cinemaDeleted,
    eventShop,
    eventTeammate,
    eventTakeTeammate,
    eventNone,
};

// The text in the current language (Chinese for either Chinese, else English).
std::string cinemaText(CinemaText text);
