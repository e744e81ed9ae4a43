// The cinema editor's working copy of the cinema open in its detail view: a cinema record of its own,
// copied from the editor's table when the cinema is opened and copied back only when it is closed with
// its edits kept. Every list in it (frames, messages, lines, jumps, reputation needs) is its own, so
// edits that are dropped never reach the table. Its frame operations are the cinema's: inserting or
// removing a frame moves the jumps that point past it (CinemaData).
#pragma once

#include "data/CinemaData.h"

class CinemaDataStruct : public kro::Common::CinemaData {
public:
    CinemaDataStruct() = default;
    explicit CinemaDataStruct(const kro::Common::CinemaData& cinema) : CinemaData(cinema) {}
};
