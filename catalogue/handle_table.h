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
        objects_.emplace(handle, std::move(object));
        return handle;
    }

    // nullptr for 0 and for a handle that is not (or no longer) in the table. A read loop asks
    // for the same handle at every record: the last one found is kept at hand.
    Object* find(std::int32_t handle) const {
        if (handle == lastFound_ && handle != 0) return lastObject_;
        const auto found = objects_.find(handle);
        if (found == objects_.end()) return nullptr;
        lastFound_ = handle;
        lastObject_ = found->second.get();
        return lastObject_;
    }

    void remove(std::int32_t handle) {
        if (handle == lastFound_) lastFound_ = 0;
        objects_.erase(handle);
    }

    std::size_t size() const { return objects_.size(); }

  private:
    std::int32_t nextFreeHandle() {
        do {
            last_ = last_ == std::numeric_limits<std::int32_t>::max() ? 1 : last_ + 1;
        } while (objects_.contains(last_));
        return last_;
    }

    std::unordered_map<std::int32_t, std::unique_ptr<Object>> objects_;
    std::int32_t last_ = 0;
    mutable std::int32_t lastFound_ = 0;  // 0: none
    mutable Object* lastObject_ = nullptr;
};

}  // namespace catalogue
