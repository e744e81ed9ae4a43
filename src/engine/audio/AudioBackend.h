// Where sounds go: the sound device, or nowhere when none opens (CI, servers).
#pragma once

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool hasDevice() const { return false; }
};

// Plays nothing; every sound is silent.
class NullAudioBackend final : public AudioBackend {};

}  // namespace engine
