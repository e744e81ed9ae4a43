// A straw target to try weapons on: it takes the hits of every hit box through the damage formula
// (it wears no armour and resists no element), shows its HP on a text below it ("hp") and stands up again
// with full HP a few seconds after it was knocked down. A component on a dummy object in a field map's
// template; it lives with its map.
#pragma once

#include "actors/combat/AttackInterface.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Ref.h"
#include "framework/BaseScript.h"

class trainingDummy : public kro::BaseScript, public AttackInterface {
public:
    float m_hp = 100;
    float m_curHp = 100;
    float m_standUpSeconds = 3;
    engine::Ref<engine::TextMesh> m_hpText;

    void start() override;
    void Attacked(const AttackAttribute& attr) override;

private:
    void showHp();
    void standUp();
};
