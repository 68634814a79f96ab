// Rumble against the fake /dev/input: the device set, uploads with id reuse,
// play and stop records, failures, identity pruning and the scan pacing.

#include <cmath>
#include <gtest/gtest.h>

#include "fake_kernel.hpp"
#include "morvik_device_input.hpp"

namespace mdi = morvik_device_input;
using mdi::testing::FakeDevInput;
using mdi::testing::FakeNode;

namespace {

// Checks rumble from request to device by comparing what the fake nodes received with what the
// device set reports. The fixture plugs in one gamepad before each test, and tests then scan, send
// requests and inspect the node's uploads, written records and removed ids. The fake kernel is a
// fixture member, so it outlives the device sets made inside a test, which still use it when they
// are destroyed. The fake clock stands still unless a test moves it, so repeated requests do not
// rescan by themselves.
class Rumble : public ::testing::Test {
protected:
    FakeDevInput kernel;
    // Must stay below kernel, whose member function it calls during construction. The pointer
    // holds only while the map or a descriptor owns the node.
    FakeNode* pad = &kernel.add_gamepad("event0", "Pad");

    // A device set that has scanned; the clock moves on so each request is paced apart.
    mdi::FeedbackDevices scanned() {
        mdi::FeedbackDevices devices(kernel);
        devices.scan_feedback();
        return devices;
    }
};

// A play record has value 1 and a stop record value 0, with the effect id as code. The time fields
// must be zero.
bool is_record(const input_event& event, std::uint16_t code, std::int32_t value) {
    return event.type == EV_FF && event.code == code && event.value == value && event.time.tv_sec == 0 &&
           event.time.tv_usec == 0;
}

TEST_F(Rumble, KeepsOnlyRumbleDevicesOpenReadWrite) {
    // Each extra node fails for a different reason: no force feedback, a refused open, and a key
    // device without motors.
    kernel.add_gamepad("event1", "No motors").rumble = false;
    kernel.add_gamepad("event2", "Locked").open_errno = EACCES;
    kernel.add_system_keys("event3", "keys");
    mdi::FeedbackDevices devices = scanned();
    ASSERT_EQ(devices.devices().size(), 1u);
    EXPECT_EQ(devices.devices()[0].path, "/dev/input/event0");
    EXPECT_EQ(devices.devices()[0].ino, pad->ino);
    EXPECT_EQ(kernel.open_descriptors(), 1u);
    devices.rumble(100, 1.0f, 1.0f);
    EXPECT_EQ(pad->written.size(), 1u); // a read-only descriptor could not have been written
}

// The first three values are the request, and the sent ones are what the upload must hold.
struct PlayCase {
    const char* name;
    std::uint32_t length;
    float strong;
    float weak;
    std::uint16_t sent_length;
    std::uint16_t sent_strong;
    std::uint16_t sent_weak;
};

class Plays : public Rumble, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(Plays, UploadsClampedRoundedEffectThenPlaysIt) {
    const PlayCase& c = GetParam();
    mdi::FeedbackDevices devices = scanned();
    devices.rumble(c.length, c.strong, c.weak);
    ASSERT_EQ(pad->uploads.size(), 1u);
    const ff_effect& effect = pad->uploads[0];
    EXPECT_EQ(effect.type, FF_RUMBLE);
    // The upload is recorded before the fake assigns an id, so a new effect shows -1 here while
    // the play record already uses slot 0.
    EXPECT_EQ(effect.id, -1);
    EXPECT_EQ(effect.direction, 0);
    EXPECT_EQ(effect.replay.length, c.sent_length);
    EXPECT_EQ(effect.replay.delay, 0);
    EXPECT_EQ(effect.u.rumble.strong_magnitude, c.sent_strong);
    EXPECT_EQ(effect.u.rumble.weak_magnitude, c.sent_weak);
    ASSERT_EQ(pad->written.size(), 1u);
    EXPECT_TRUE(is_record(pad->written[0], 0, 1));
    EXPECT_TRUE(devices.devices()[0].has_effect);
}

// Magnitudes scale by 65535 and round: 0.7 gives 45874.5 and is sent as 45875. Lengths stop at
// 65535, the most 16 bits hold. Tiny rounds to zero magnitude yet is still uploaded and played, so
// the choice to stop cannot rest on the rounded value.
INSTANTIATE_TEST_SUITE_P(
    Requests, Plays,
    ::testing::Values(PlayCase{"Overdriven", 100, 2.0f, 0.5f, 100, 65535, 32768},
                      PlayCase{"LongCapped", 100000, 1.0f, 0.0f, 65535, 65535, 0},
                      PlayCase{"GameHit", 90, 1.0f, 0.7f, 90, 65535, 45875},
                      PlayCase{"NanIsNone", 50, NAN, 0.25f, 50, 0, 16384},
                      PlayCase{"Tiny", 1, 1e-9f, 0.0f, 1, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Rumble, RequestsReuseTheSlotAndStopFreesIt) {
    mdi::FeedbackDevices devices = scanned();
    devices.rumble(100, 1.0f, 0.0f);
    devices.rumble(200, 0.5f, 0.5f);
    ASSERT_EQ(pad->uploads.size(), 2u);
    // The second request carries id 0, the slot the first one received, so it updates that effect
    // and takes no second slot.
    EXPECT_EQ(pad->uploads[1].id, 0);
    EXPECT_EQ(pad->effects.size(), 1u);
    // Zero length means stop, even with full magnitudes.
    devices.rumble(0, 1.0f, 1.0f);
    EXPECT_TRUE(is_record(pad->written.back(), 0, 0));
    EXPECT_EQ(pad->removed, std::vector<std::int16_t>{0});
    EXPECT_TRUE(pad->effects.empty());
    devices.rumble(100, 1.0f, 0.0f);
    // After the removal the library must ask for a new slot, as the fake refuses id 0 once it is
    // gone.
    EXPECT_EQ(pad->uploads.back().id, -1);
}

TEST_F(Rumble, NoMagnitudeStopsInsteadOfPlaying) {
    mdi::FeedbackDevices devices = scanned();
    devices.rumble(100, 1.0f, 0.0f);
    // A negative magnitude counts as none, so this stops the effect and uploads nothing.
    devices.rumble(100, -1.0f, 0.0f);
    EXPECT_EQ(pad->uploads.size(), 1u);
    EXPECT_EQ(pad->removed.size(), 1u);
    EXPECT_FALSE(devices.devices()[0].has_effect);
    devices.rumble(100, 0.0f, 0.0f); // nothing uploaded: nothing to stop
    EXPECT_EQ(pad->removed.size(), 1u);
}

TEST_F(Rumble, RefusedUpdateFreesTheOldSlotAndUploadsAnew) {
    mdi::FeedbackDevices devices = scanned();
    devices.rumble(100, 1.0f, 0.0f);
    // Fails only the next upload, the update of slot 0. The retry then succeeds, which makes three
    // uploads in all: the first, the refused update and the new one with id -1.
    pad->upload_errnos = {EINVAL};
    devices.rumble(100, 1.0f, 0.0f);
    ASSERT_EQ(pad->uploads.size(), 3u);
    EXPECT_EQ(pad->uploads[1].id, 0);
    EXPECT_EQ(pad->uploads[2].id, -1);
    EXPECT_EQ(pad->removed, std::vector<std::int16_t>{0});
    EXPECT_TRUE(is_record(pad->written.back(), 0, 1));
}

TEST_F(Rumble, OtherFailuresKeepTheDevice) {
    mdi::FeedbackDevices devices = scanned();
    // A failed upload must not be followed by a play record, as there is no effect to play.
    pad->upload_errnos = {EIO};
    devices.rumble(100, 1.0f, 0.0f);
    EXPECT_TRUE(pad->written.empty());
    // Here the upload succeeds and only the play record fails. The device stays in the set and the
    // next request plays normally.
    pad->write_errnos = {EIO};
    devices.rumble(100, 1.0f, 0.0f);
    EXPECT_EQ(devices.devices().size(), 1u);
    devices.rumble(100, 1.0f, 0.0f);
    EXPECT_TRUE(is_record(pad->written.back(), 0, 1));
}

struct GoneCase {
    const char* name;
    bool on_upload; // else on the play write
};

class Gone : public Rumble, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(Gone, EnodevDropsTheDeviceAndForcesAListing) {
    kernel.add_gamepad("event1", "Second");
    mdi::FeedbackDevices devices = scanned();
    devices.rumble(100, 1.0f, 0.0f);
    // Only the call reports ENODEV; the node itself stays plugged in, so the later scan can open
    // it again.
    if (GetParam().on_upload) pad->upload_errnos = {ENODEV};
    else pad->write_errnos = {ENODEV};
    devices.rumble(100, 1.0f, 0.0f);
    ASSERT_EQ(devices.devices().size(), 1u);
    EXPECT_EQ(devices.devices()[0].path, "/dev/input/event1");
    EXPECT_EQ(kernel.open_descriptors(), 1u);
    int listings = kernel.listings;
    devices.scan_feedback(); // directory unchanged, yet listed again: the device comes back
    EXPECT_EQ(kernel.listings, listings + 1);
    EXPECT_EQ(devices.devices().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Failures, Gone, ::testing::Values(GoneCase{"Upload", true}, GoneCase{"Play", false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Rumble, UnpluggedWhileRumblingIsDroppedAndReturns) {
    mdi::FeedbackDevices devices = scanned();
    devices.rumble(100, 1.0f, 0.0f);
    kernel.unplug("event0");
    // The old node loses its last owner when the device is dropped, so pad must not be used after
    // this line.
    devices.rumble(100, 1.0f, 0.0f); // not yet rescanned: the upload reports ENODEV
    EXPECT_TRUE(devices.devices().empty());
    EXPECT_EQ(kernel.open_descriptors(), 0u);
    FakeNode& back = kernel.add_gamepad("event0", "Pad");
    devices.scan_feedback();
    ASSERT_EQ(devices.devices().size(), 1u);
    EXPECT_EQ(devices.devices()[0].ino, back.ino);
}

TEST_F(Rumble, ReusedNodeIsPrunedAndReopened) {
    mdi::FeedbackDevices devices = scanned();
    devices.rumble(100, 1.0f, 0.0f);
    // The path stays the same and only the node's identity changes, so a scan that compared paths
    // alone would keep the dead descriptor.
    FakeNode& fresh = kernel.replace("event0");
    devices.scan_feedback();
    ASSERT_EQ(devices.devices().size(), 1u);
    EXPECT_EQ(devices.devices()[0].ino, fresh.ino);
    EXPECT_FALSE(devices.devices()[0].has_effect);
    EXPECT_EQ(kernel.open_descriptors(), 1u);
}

TEST_F(Rumble, RequestsRescanEveryTwoMonotonicSeconds) {
    mdi::FeedbackDevices devices(kernel);
    devices.rumble(100, 1.0f, 0.0f); // first request scans
    EXPECT_EQ(devices.devices().size(), 1u);
    FakeNode& late = kernel.add_gamepad("event1", "Late");
    // One nanosecond short of two seconds, so the new pad is not found yet. The single nanosecond
    // added below reaches the limit exactly, and that is enough to rescan.
    kernel.advance_clock(1'999'999'999);
    devices.rumble(100, 1.0f, 0.0f);
    EXPECT_EQ(devices.devices().size(), 1u);
    kernel.advance_clock(1);
    devices.rumble(100, 1.0f, 0.0f);
    EXPECT_EQ(devices.devices().size(), 2u);
    // The rescan comes before playback, so the new pad already takes part in the request that
    // found it.
    EXPECT_EQ(late.uploads.size(), 1u);
}

TEST_F(Rumble, PollUpkeepIsPacedByTheCallersClock) {
    mdi::FeedbackDevices devices(kernel);
    struct Step {
        double now;
        bool add;
        std::size_t devices;
    };
    // The first call at 5.0 scans. At 7.0 exactly two seconds have passed and the new pad is still
    // not found; at 7.01 it is. This limit must be exceeded, while the one for requests only has
    // to be reached.
    for (const Step& step : {Step{5.0, false, 1}, Step{6.0, true, 1}, Step{7.0, false, 1}, Step{7.01, false, 2}}) {
        if (step.add) kernel.add_gamepad("event" + std::to_string(step.devices), "Another");
        devices.upkeep(step.now);
        EXPECT_EQ(devices.devices().size(), step.devices) << step.now;
    }
}

TEST_F(Rumble, DestructionStopsRemovesAndCloses) {
    {
        mdi::FeedbackDevices devices = scanned();
        devices.rumble(100, 1.0f, 0.0f);
    }
    // The pad is still plugged in, so the map keeps the node readable after the device set is
    // gone.
    EXPECT_TRUE(is_record(pad->written.back(), 0, 0));
    // Closing alone does not clear effects in the fake, so this shows that an explicit removal was
    // sent.
    EXPECT_TRUE(pad->effects.empty());
    EXPECT_EQ(kernel.open_descriptors(), 0u);
}

TEST(RumbleMagnitude, ScalesClampsAndRounds) {
    struct Case {
        float in;
        std::uint16_t out;
    };
    // Finite values above 1 clamp to full strength, but infinity gives 0. The last case is the
    // smallest step, where 1/65535 scales back to 1.
    for (const Case& c : {Case{0.5f, 32768}, Case{1.0f, 65535}, Case{7.0f, 65535}, Case{-0.1f, 0}, Case{INFINITY, 0},
                          Case{0.0f, 0}, Case{1.0f / 65535.0f, 1}})
        EXPECT_EQ(mdi::rumble_magnitude(c.in), c.out) << c.in;
}

} // namespace
