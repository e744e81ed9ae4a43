// Handles to scene objects and components. A handle never dangles: once the object it names has been
// destroyed (at the end of the frame its destruction was asked for), it reads as empty. Game code keeps
// handles, never raw pointers, to anything it does not own.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a handle can name. Each object owns a token; handles watch it.
class Object {
public:
    Object() : alive_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True from the moment destruction was asked for until the object is gone.
    bool isDestroying() const { return destroying_; }

protected:
    friend class Engine;
    template <typename T> friend class Ref;
    void expire() { alive_.reset(); }
    std::shared_ptr<char> alive_;
    bool destroying_ = false;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { reset(object); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    T* get() const { return watch_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset(T* object = nullptr) {
        ptr_ = object;
        if (object)
            watch_ = static_cast<const Object*>(object)->alive_;
        else
            watch_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> watch_;
};

}  // namespace engine
