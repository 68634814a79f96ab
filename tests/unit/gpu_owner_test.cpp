// The one owner shape of the scene's GPU resources, over a handle whose
// releases are written down instead of reaching a GPU: each handle goes
// exactly once, when its last owner does, and release_in_order goes in the
// order it is given.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "render/owner.hpp"

namespace {

struct Handle {
    int id = 0; // 0: nothing to release
};

std::vector<int> released;

void release(const Handle& handle) {
    if (handle.id != 0) released.push_back(handle.id);
}

using Owner = GpuOwner<Handle, release>;

TEST(GpuOwner, ReleasesEachHandleOnceWhenItsLastOwnerGoes) {
    released.clear();
    {
        Owner first(Handle{1});
        Owner second(std::move(first));
        EXPECT_EQ(first.id, 0); // the handle went with the move
        Owner third(Handle{3});
        third = std::move(second); // the handle third held goes at once
        EXPECT_EQ(released, std::vector<int>{3});
        first = Owner(); // an empty owner releases nothing
        EXPECT_EQ(released, std::vector<int>{3});
    }
    EXPECT_EQ(released, (std::vector<int>{3, 1}));
}

TEST(GpuOwner, ReleaseInOrderGoesInTheOrderGiven) {
    released.clear();
    {
        Owner a(Handle{1}), b(Handle{2}), c(Handle{3});
        release_in_order(b, c, a);
        EXPECT_EQ(released, (std::vector<int>{2, 3, 1}));
    }
    EXPECT_EQ(released, (std::vector<int>{2, 3, 1})); // and never again
}

} // namespace
