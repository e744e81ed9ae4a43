// The game's sound service: clips by name ("au_Click" is "audio/au_Click"), cached for the process;
// one-shot effects and looping music on audio sources; the player's music and sound switches and
// volumes, which the options dialog changes. Static members only. The default player is the main
// camera's source (set by the camera when it is made), the weather player a second source the game
// controller adds; both are handles and read as empty once their object is gone.
//
//   kro::AudioManager::playAudio("au_Click");                        // effect on the default player
//   kro::AudioManager::playMusic(kro::AudioManager::m_defaultPlayer.get(), "bgm_Cave");
//   kro::AudioManager::isCloseAudio(false);                          // silence the map music
//
// Every way of starting music honours the music switch, every effect the sound switch. Effects play
// at the sound volume whatever the volume of the source they are played on (music volume included).
// The switches and volumes are not saved: each start begins with both on and at 1.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace kro {

class AudioManager {
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // The switches, volumes, players and clip cache, each with its value in a fresh process: the only
    // place those values are written. reset() puts a fresh State in place.
    struct State {
        std::map<std::string, Clip, std::less<>> mDicAudio;  // null: the name has no clip
        engine::Ref<engine::AudioSource> m_defaultPlayer;
        engine::Ref<engine::AudioSource> m_weatherPlayer;
        bool m_musicEnable = true;
        bool m_soundEnable = true;
        float m_musicVolume = 1;  // 0..1
        float m_soundVolume = 1;  // 0..1

        bool operator==(const State&) const = default;
    };
    static State& state() { return s_state; }

  private:
    static State s_state;

  public:
    static inline std::map<std::string, Clip, std::less<>>& mDicAudio = s_state.mDicAudio;
    static inline engine::Ref<engine::AudioSource>& m_defaultPlayer = s_state.m_defaultPlayer;
    static inline engine::Ref<engine::AudioSource>& m_weatherPlayer = s_state.m_weatherPlayer;
    static inline bool& m_musicEnable = s_state.m_musicEnable;
    static inline bool& m_soundEnable = s_state.m_soundEnable;
    static inline float& m_musicVolume = s_state.m_musicVolume;
    static inline float& m_soundVolume = s_state.m_soundVolume;

    // The cached clip, or "audio/" + name loaded and cached (a name without a clip is cached as null).
    static Clip addClip(std::string_view audioName);

    // Effects, when sound is on: once, at the sound volume.
    static void playAudio(std::string_view clipName);  // on the default player, when there is one
    static void playAudio(engine::AudioSource* ads, std::string_view clipName);
    static void playAudio(engine::AudioSource* ads, const Clip& clip);
    // The source's own clip from the start, at the music volume, when sound is on.
    static void playAudio(engine::AudioSource* ads);

    // Music, when music is on: looping, at the music volume.
    static void playMusic(engine::AudioSource* ads);  // the source's own clip, unless it plays already
    static void playMusic(engine::AudioSource* ads, const Clip& clip);
    static void playMusic(engine::AudioSource* ads, std::string_view str);  // "audio/" + str
    static void pauseMusic(engine::AudioSource* ads);
    // Continues a paused source at the music volume; a playing one is left alone.
    static void resumeMusic(engine::AudioSource* ads);
    static void stopMusic(engine::AudioSource* ads);

    // The default player's volume becomes the music volume.
    static void changeBGVal();
    // Starts or stops the default player after the music switch changed.
    static void closeBG();
    // true starts the default player's clip (only while music is on), false stops it.
    static void isCloseAudio(bool val);

    // Forgets the clip; with destory it is also unloaded, unless a source still holds it.
    static void RemoveClip(std::string_view clipName, bool destory);
    static void removeAll(bool destory);
    // A fresh State: both switches on, both volumes at 1, no players, no clip cached.
    static void reset() { s_state = State{}; }

  private:
    static void playOnce(engine::AudioSource& ads, const engine::AudioClip& clip);
    static void releaseUnused();
};

inline AudioManager::State AudioManager::s_state;

}  // namespace kro
