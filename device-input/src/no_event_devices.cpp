// The event-device and rumble layers where there are no Linux event devices
// (the browser build, which has no linux/input.h): no kernel gamepad is ever
// open and rumble has nowhere to go, so Input::poll always goes on to the
// window system. Built in place of evdev.cpp and feedback.cpp.

#include "morvik_device_input.hpp"

namespace morvik_device_input {

EventDevices::EventDevices(EventDevices&& other) noexcept = default;

EventDevices::~EventDevices() = default;

void EventDevices::read_event_devices(double, EventRead& out) {
    out.gamepads.clear();
    out.names.clear();
    out.latch = {};
    out.system_held = {};
    out.system_pressed = {};
    out.volume_keys_held = {};
}

FeedbackDevices::FeedbackDevices(FeedbackDevices&& other) noexcept = default;

FeedbackDevices::~FeedbackDevices() = default;

void FeedbackDevices::upkeep(double) {}

void FeedbackDevices::scan_feedback() {}

void FeedbackDevices::rumble(std::uint32_t, float, float) {}

void FeedbackDevices::stop_all() {}

} // namespace morvik_device_input
