/*
 * Checks each request to start sound against the music or sound switch, finds the clip and hands
 * it to the audio system or to a source. Effects by name go through the clip cache and play as
 * separate voices; music configures the source itself with clip, loop and volume before playing.
 * All methods work on the one static State, so a changed switch or volume counts from the next
 * call, while a source already playing keeps its volume until something sets it again.
 */
#include "framework/AudioManager.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"

namespace kro {

namespace {

std::string clipPath(std::string_view name) { return "audio/" + std::string(name); }

AudioManager::Clip loadClip(std::string_view name) {
    engine::AudioSystem* audio = engine::AudioSystem::current();
    return audio ? audio->clip(clipPath(name)) : nullptr;
}

}  // namespace

AudioManager::Clip AudioManager::addClip(std::string_view audioName) {
    // A cached null is returned as well, so a name without a clip is not looked up again until it
    // is removed from the cache.
    if (auto it = mDicAudio.find(audioName); it != mDicAudio.end()) return it->second;
    if (!engine::AudioSystem::current()) return nullptr;  // nothing to load with: try again later
    Clip clip = loadClip(audioName);
    mDicAudio.emplace(std::string(audioName), clip);
    return clip;
}

// A voice of its own at the sound volume: the source's volume (the music volume, or 0) never scales it.
void AudioManager::playOnce(engine::AudioSource& ads, const engine::AudioClip& clip) {
    // The source only decides whether the effect is heard: on a disabled or inactive one nothing
    // plays.
    if (!ads.isActiveAndEnabled()) return;
    if (engine::AudioSystem* audio = engine::AudioSystem::current()) audio->playOneShot(clip, m_soundVolume);
}

void AudioManager::playAudio(std::string_view clipName) {
    // Without a default player this returns quietly; passing null on would log an error.
    if (!m_soundEnable || !m_defaultPlayer) return;
    playAudio(m_defaultPlayer.get(), clipName);
}

void AudioManager::playAudio(engine::AudioSource* ads, std::string_view clipName) {
    if (!m_soundEnable) return;
    if (!ads) {
        engine::log::error("没有获取到播放器");
        return;
    }
    if (Clip clip = addClip(clipName)) playOnce(*ads, *clip);
}

void AudioManager::playAudio(engine::AudioSource* ads, const Clip& clip) {
    if (!m_soundEnable || !ads || !clip) return;
    playOnce(*ads, *clip);
}

void AudioManager::playAudio(engine::AudioSource* ads) {
    if (!m_soundEnable || !ads) return;
    ads->setVolume(m_musicVolume);
    ads->play();
}

void AudioManager::playMusic(engine::AudioSource* ads) {
    if (!m_musicEnable || !ads || ads->isPlaying()) return;
    ads->setLoop(true);
    ads->setVolume(m_musicVolume);
    ads->play();
}

void AudioManager::playMusic(engine::AudioSource* ads, const Clip& clip) {
    if (!m_musicEnable || !ads) return;
    ads->setClip(clip);  // stops what plays
    ads->setLoop(true);
    ads->setVolume(m_musicVolume);
    ads->play();
}

void AudioManager::playMusic(engine::AudioSource* ads, std::string_view str) {
    if (!m_musicEnable || !ads) return;
    // Loaded past mDicAudio, so RemoveClip and removeAll have no entry to drop for it.
    playMusic(ads, loadClip(str));
}

void AudioManager::pauseMusic(engine::AudioSource* ads) {
    if (ads && ads->isPlaying()) ads->pause();
}

void AudioManager::resumeMusic(engine::AudioSource* ads) {
    if (!m_musicEnable || !ads || ads->isPlaying()) return;
    ads->unPause();
    ads->setVolume(m_musicVolume);
}

void AudioManager::stopMusic(engine::AudioSource* ads) {
    if (ads) ads->stop();
}

void AudioManager::changeBGVal() {
    if (m_defaultPlayer) m_defaultPlayer->setVolume(m_musicVolume);
}

// Passes the switch itself: on starts the default player, off stops it.
void AudioManager::closeBG() { isCloseAudio(m_musicEnable); }

void AudioManager::isCloseAudio(bool val) {
    engine::AudioSource* player = m_defaultPlayer.get();
    if (!player) return;
    // With val true and music off neither branch runs, so the player is left as it is.
    if (val && m_musicEnable)
        player->play();
    else if (!val)
        player->stop();
}

void AudioManager::releaseUnused() {
    if (engine::Engine* eng = engine::Engine::currentOrNull()) eng->resources().releaseUnused();
}

void AudioManager::RemoveClip(std::string_view clipName, bool destory) {
    auto it = mDicAudio.find(clipName);
    if (it == mDicAudio.end()) return;
    // Erased before the release, since the cache's own reference would otherwise keep the clip in
    // use.
    mDicAudio.erase(it);
    if (destory) releaseUnused();
}

void AudioManager::removeAll(bool destory) {
    mDicAudio.clear();
    if (destory) releaseUnused();
}

}  // namespace kro
