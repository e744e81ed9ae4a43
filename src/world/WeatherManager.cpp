/*
 * Runs the weather art as a chain of clips and scatters rain drops on its sound events.
 * changeWeather starts the chain, and each completed clip makes onAnimationComplete start the
 * next, with isNormal, isStart and isLoop telling which step is due; at most one of them is set at
 * a time. From "ran_" to "fog_" the clips are "ran_disappear", "normal", "fog_become" and the
 * looping "fog_standby".
 */
#include "world/WeatherManager.h"

#include <random>

#include "actors/player/PlayerLogic.h"
#include "framework/AudioManager.h"
#include "framework/GameobjectPool.h"
#include "framework/LayerTypes.h"
#include "framework/Random.h"
#include "world/GameControl.h"
#include "world/yudi.h"

const kro::LayerTypes types(kro::Layer::play, [](engine::ComponentRegistry& reg) {
    reg.add<WeatherManager>("WeatherManager")
        .field("m_weatherPre", &WeatherManager::m_weatherPre)
        .field("m_skele", &WeatherManager::m_skele)
        .field("m_yudiPawn", &WeatherManager::m_yudiPawn);
});

void WeatherManager::awake() { s_instance.reset(this); }

void WeatherManager::start() {
    kro::Common::GameobjectPool::getIntance().addPools(kDropPool, kDropPoolSize);
    if (auto* skele = m_skele.get()) {
        // The listeners hold a Ref and test it on every call, so an animation event that comes
        // after the manager is gone does nothing.
        engine::Ref<WeatherManager> owner(this);
        skele->state().addCompleteListener([owner](const engine::TrackEntry&) {
            if (auto* m = owner.get()) m->onAnimationComplete();
        });
        skele->state().addEventListener([owner](const engine::TrackEntry&, const engine::AnimEvent& ev) {
            if (auto* m = owner.get()) m->onAnimationEvent(ev.name, ev.stringValue);
        });
        // The art stays hidden until changeWeather has a first weather to show.
        skele->gameObject().setActive(false);
    }
}

void WeatherManager::onDestroy() {
    // A newer manager may have taken the instance in its awake; the older one must not clear it.
    if (s_instance.get() == this) s_instance.reset();
}

void WeatherManager::isShowWeather(bool show) {
    if (auto* display = m_weatherPre.get()) display->setActive(show);
}

void WeatherManager::changeWeather(const std::string& prefix) {
    // Only the next prefix is noted here. m_weatherName keeps the old one until "normal" has
    // ended, because the "disappear" clip is named after it.
    m_nextWeatherName = prefix;
    if (!m_weatherName.empty()) {
        play(m_weatherName + "disappear", false);
        // Drops whatever step was pending, so a change in the middle of "become" still goes on to
        // "normal" and not to the old weather's "standby".
        isLoop = isStart = false;
        isNormal = true;
        return;
    }
    if (prefix.empty()) return;
    m_weatherName = prefix;
    if (auto* skele = m_skele.get()) skele->gameObject().setActive(true);
    play(prefix + "become", false);
    isStart = isNormal = false;
    isLoop = true;
}

void WeatherManager::clearWeather() { changeWeather(""); }

void WeatherManager::onAnimationComplete() {
    // The flag is cleared before the looping clip starts. Each pass of "standby" also completes,
    // and with no flag set those calls fall through without effect.
    if (isLoop) {
        isLoop = false;
        play(m_weatherName + "standby", true);
    } else if (isStart) {
        isStart = false;
        // The only point where a shown weather gives way to the next; after clearWeather the
        // prefix is empty and the art is switched off.
        m_weatherName = m_nextWeatherName;
        if (m_weatherName.empty()) {
            // Cleared: nothing more shows.
            if (auto* skele = m_skele.get()) {
                skele->state().clearTracks();
                skele->gameObject().setActive(false);
            }
            return;
        }
        isLoop = true;
        play(m_weatherName + "become", false);
    } else if (isNormal) {
        isNormal = false;
        isStart = true;
        play("normal", false);
    }
}

void WeatherManager::onAnimationEvent(const std::string& name, const std::string& sound) {
    if (name != "playsound") return;
    if (++m_yudiTimer % 3 == 0) spawnDrops();
    kro::AudioManager::playAudio(sound);
}

void WeatherManager::play(const std::string& animation, bool loop) {
    auto* skele = m_skele.get();
    if (!skele) return;
    skele->state().clearTracks();
    skele->state().setAnimation(0, animation, loop);
}

void WeatherManager::spawnDrops() {
    GameControl* gc = GameControl::s_Instance();
    PlayerLogic* player = gc ? gc->playerControl() : nullptr;
    if (!player) return;
    auto& pool = kro::Common::GameobjectPool::getIntance();
    // Both ends count, so a drop lands on a whole step from -5 to 4 on each axis of the player's
    // own space, which transformPoint turns into a world position.
    std::uniform_int_distribution<int32_t> offset(-5, 4);
    std::uniform_real_distribution<float> speed(0.75f, 1.2f);
    for (int32_t i = 0; i < kDropsPerBurst; ++i) {
        engine::GameObject* drop = pool.getObject(kDropPool);
        // A pool that gives no object ends the burst early, with the drops already placed left as
        // they are.
        if (!drop) return;
        const engine::Vec3 local{static_cast<float>(offset(kro::Random::generator())),
                                 static_cast<float>(offset(kro::Random::generator())), 0};
        drop->transform().setPosition(player->gameObject().transform().transformPoint(local));
        drop->setParent(m_yudiPawn.get(), true);
        // One draw sets both the clip's time scale and m_desTime, so the two stay in proportion
        // for each drop.
        const float s = speed(kro::Random::generator());
        if (auto* anim = drop->getComponent<engine::SkeletonAnimator>()) {
            if (!anim->m_animationName.empty()) anim->state().setAnimation(0, anim->m_animationName, false);
            anim->setTimeScale(s);
        }
        if (auto* d = drop->getComponent<yudi>()) d->m_desTime = s * yudi::kLifePerSpeed;
        // Activated last, once the position, the clip and m_desTime are in place.
        drop->setActive(true);
    }
}
