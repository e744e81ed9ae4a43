// The bus event "BROADCAST_UIMessage" (GameData::BROADCAST_UIMessage): a message for the HUD, "type"
// 0 shown as a toast and 2 as a top message, with its text as "content". Its name and keys are written
// here only; the player sends it (a shot refused for want of ammunition), the HUD reads it. A plain
// value.
//
//   UIMessageEvent{UIMessageEvent::typeToast, GameData::getMsgByKey(TextKey::key_needArrow)}.send();
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace kro {
class DataBundle;
}

struct UIMessageEvent {
    static constexpr int32_t typeToast = 0;
    static constexpr int32_t typeTopMessage = 2;

    int32_t type = -1;    // "type"
    std::string content;  // "content"

    void send() const;
    // A toast of the text (a CodeTexts text, a message), from anywhere.
    static void toast(std::string text) { UIMessageEvent{typeToast, std::move(text)}.send(); }
    // "type", then "content" for the two types that show it. A missing key reads as the default (with
    // the bus's line about the missing key); a null bundle reads as all defaults.
    static UIMessageEvent read(const kro::DataBundle* bundle);
};
