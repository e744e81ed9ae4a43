/*
 * Ties the marker's visibility to the distance hooks; a trigger without a marker still runs the
 * base hooks.
 */
#include "world/RoleDiatnceWithFlagEvent.h"

void RoleDiatnceWithFlagEvent::OnAtived() {
    RoleDiatnceEvent::OnAtived();
    if (auto* icon = m_pointIcon.get()) icon->setActive(true);
}

void RoleDiatnceWithFlagEvent::OnDisActive() {
    RoleDiatnceEvent::OnDisActive();
    if (auto* icon = m_pointIcon.get()) icon->setActive(false);
}
