/*
 * Empties each map already made and leaves it in place, so later reads give the defaults.
 */
#include "framework/uiParam.h"

namespace kro::UI {

void uiParam::Claer() {
    if (m_intP) m_intP->clear();
    if (m_floatP) m_floatP->clear();
    if (m_stringP) m_stringP->clear();
    if (m_boolP) m_boolP->clear();
    if (m_charP) m_charP->clear();
    if (m_objectP) m_objectP->clear();
}

}  // namespace kro::UI
