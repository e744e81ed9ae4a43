// The bus event "BROADCAST_CameraShake" (GameData::BROADCAST_CameraShake): the main camera shakes, "type"
// its strength. Its name and key are written here only; the game controller reads it and tells the
// camera. A plain value.
//
//   CameraShakeEvent{1}.send();
#pragma once

namespace kro {
class DataBundle;
}

struct CameraShakeEvent {
    float type = 2.5f;  // "type": the strength

    void send() const;
    // A missing "type" (or a null bundle) reads 2.5.
    static CameraShakeEvent read(const kro::DataBundle* bundle);
};
