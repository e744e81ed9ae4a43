/*
 * Uses a vector as a stack of idle bundles, with ownership moving out on getDefaultBundle and back
 * on recovery.
 */
#include "framework/DataBundle.h"

namespace kro {

std::vector<std::unique_ptr<DataBundle>> DataBundle::m_defaultBundle;

std::unique_ptr<DataBundle> DataBundle::getDefaultBundle() {
    if (m_defaultBundle.empty()) return std::make_unique<DataBundle>();
    auto bundle = std::move(m_defaultBundle.back());
    m_defaultBundle.pop_back();
    return bundle;
}

void DataBundle::recovery(std::unique_ptr<DataBundle> bundle) {
    if (!bundle) return;
    // Emptying here lets getDefaultBundle hand out pooled bundles unchecked.
    bundle->clearData();
    m_defaultBundle.push_back(std::move(bundle));
}

size_t DataBundle::pooledCount() { return m_defaultBundle.size(); }

}  // namespace kro
