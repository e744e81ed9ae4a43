// The bus event "TaskChanged" (GameData::BROADCAST_taskChanged): the task progress may have changed,
// with "cmptidx", the id of the task just completed or -1. Its name and key are written here only. A
// plain value.
//
//   TaskChangedEvent{}.send();                        // goods came or went: -1
//   int32_t done = TaskChangedEvent::read(bundle).cmptidx;
#pragma once

#include <cstdint>

namespace kro {
class DataBundle;
}

struct TaskChangedEvent {
    int32_t cmptidx = -1;  // "cmptidx"

    void send() const;
    // A missing "cmptidx" (or a null bundle) reads 0, as the task checks have always read it.
    static TaskChangedEvent read(const kro::DataBundle* bundle);
};
