#pragma once
// The one shape of everything the scene takes from the GPU and must give
// back: a plain handle (the ids and sizes the GL returned) owned by a
// move-only value that releases it exactly once. The mesh, texture, render
// target and program owners of gpu.hpp are all made from it.

#include <utility>

// Owns the plain value Handle and hands it to release when destroyed. Move-only:
// the handle goes with the move, leaving Handle{} behind, which release must
// treat as nothing to free. Its fields stay readable as the owner's own.
template <class Handle, void (*release)(const Handle&)>
struct GpuOwner : Handle {
    GpuOwner() = default;
    explicit GpuOwner(const Handle& handle) : Handle(handle) {}
    GpuOwner(GpuOwner&& other) noexcept : Handle(other.take()) {}
    GpuOwner& operator=(GpuOwner&& other) noexcept {
        if (this != &other) {
            GpuOwner old(std::move(*this)); // released on return, after the handover
            static_cast<Handle&>(*this) = other.take();
        }
        return *this;
    }
    GpuOwner(const GpuOwner&) = delete;
    GpuOwner& operator=(const GpuOwner&) = delete;
    ~GpuOwner() { release(*this); }

private:
    Handle take() { return std::exchange(static_cast<Handle&>(*this), Handle{}); }
};

// Releases owners in the order given by replacing each with an empty one, for
// destructors that must release in declaration order (C++ alone goes in
// reverse).
template <class... Owners>
void release_in_order(Owners&... owners) {
    ((owners = Owners{}), ...);
}
