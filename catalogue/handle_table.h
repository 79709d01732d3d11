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

    // nullptr for 0 and for a handle that is not (or no longer) in the table.
    Object* find(std::int32_t handle) const {
        const auto found = objects_.find(handle);
        return found == objects_.end() ? nullptr : found->second.get();
    }

    void remove(std::int32_t handle) { objects_.erase(handle); }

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
};

}  // namespace catalogue
