// A sound loaded from the content folder by resource path ("audio/au_Click" for audio/au_Click.wav or
// .ogg). The audio system makes and caches clips; whoever plays one shares it.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip {
  public:
    AudioClip(std::string path, std::shared_ptr<const AudioBackend::Sound> sound)
        : path_(std::move(path)), sound_(std::move(sound)) {}

    const std::string& path() const { return path_; }
    // Seconds; 0 when no device decoded it.
    float length() const { return sound_ ? sound_->length() : 0.0f; }
    // The decoded data, null without a device.
    const AudioBackend::Sound* sound() const { return sound_.get(); }

  private:
    std::string path_;
    std::shared_ptr<const AudioBackend::Sound> sound_;
};

}  // namespace engine
