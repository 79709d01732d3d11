// Hands out 32-bit handles for objects that the table owns; 0 is never a handle.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>

namespace catalogue {

template <typename Object>
class HandleTable {
  public:
    std::int32_t add(std::unique_ptr<Object> object) {
        const std::int32_t handle = nextFreeHandle();
        m_objects.emplace(handle, std::move(object));
        return handle;
    }

    // nullptr for 0 and for a handle that is not (or no longer) in the table. A read loop asks
    // for the same handle at every record: the last one found is kept at hand.
    Object* find(std::int32_t handle) const {
        if (handle == m_lastFound && handle != 0) return m_lastObject;
        const auto found = m_objects.find(handle);
        if (found == m_objects.end()) return nullptr;
        m_lastFound = handle;
        m_lastObject = found->second.get();
        return m_lastObject;
    }

    void remove(std::int32_t handle) {
        if (handle == m_lastFound) m_lastFound = 0;
        m_objects.erase(handle);
    }

    std::size_t size() const { return m_objects.size(); }

  private:
    std::int32_t nextFreeHandle() {
        do {
            m_last = m_last == std::numeric_limits<std::int32_t>::max() ? 1 : m_last + 1;
        } while (m_objects.contains(m_last));
        return m_last;
    }

    std::unordered_map<std::int32_t, std::unique_ptr<Object>> m_objects;
    std::int32_t m_last = 0;
    mutable std::int32_t m_lastFound = 0;  // 0: none
    mutable Object* m_lastObject = nullptr;
};

}  // namespace catalogue
