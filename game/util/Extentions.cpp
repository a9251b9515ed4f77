/*
 * Turning, audio and particle helpers that work on engine objects passed by pointer; the audio and
 * particle ones do nothing for null, while the turning one needs a real transform.
 */
#include "game/util/Extentions.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"

namespace BRELLIX {

void Extentions::RotateToDir(engine::Transform* transform, engine::Vector3 lookDir, float dampTime) {
    engine::Quaternion target = engine::Quaternion::LookRotation(lookDir, engine::Vector3::Up());
    // Each call starts from the present rotation, so repeated steps shrink: with 0.5, about half
    // the remaining turn, then half of what is left.
    transform->SetRotation(engine::Quaternion::Lerp(transform->Rotation(), target, dampTime));
}

void Extentions::PlayIfNotPlaying(engine::AudioSource* source) {
    if (source && !source->IsPlaying()) source->Play();
}

void Extentions::StopAndClear(engine::ParticleSystem* system, bool withChildren) {
    if (system) system->Stop(withChildren, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void Extentions::StopEmmision(engine::ParticleSystem* system, bool withChildren) {
    if (system) system->Stop(withChildren, engine::ParticleSystemStopBehavior::StopEmitting);
}

}  // namespace BRELLIX
