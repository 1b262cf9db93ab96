/*
 * Checks the reference counting of image handles and who deletes an image that is not shared. The
 * fixture holds one entry whose count the handles raise and lower; when it reaches 0 the
 * application's dirty flag goes up, and the tests read both. Images assigned as raw pointers
 * bypass the count, and WatchedImage shows whether the handle deleted them.
 */
#include "framework/graphics/memory/SharedImageHandle.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "tests/support/ImageTestApplication.h"

#include <gtest/gtest.h>

namespace {

using namespace Kite;

// An image that reports its deletion.
class WatchedImage : public MemoryImage
{
public:
    // The flag must outlive the image, because the destructor writes through this pointer.
    explicit WatchedImage(bool* deleted) : MemoryImage(nullptr), mDeleted(deleted) {}
    ~WatchedImage() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

class SharedImages : public testing::Test
{
protected:
    // Setting the field directly bypasses the handle's own counting, so the count is raised by
    // hand to match the later release.
    SharedImageHandle Handle()
    {
        SharedImageHandle handle;
        handle.mSharedImage = &mEntry;
        ++mEntry.mRefCount;
        return handle;
    }

    TestSupport::ImageTestApplication mApp;
    MemoryImage mImage{nullptr};
    SharedImageEntry mEntry{&mImage};
};

TEST_F(SharedImages, CopiesCountAndTheLastReleaseAsksForACleanUp)
{
    SharedImageHandle first = Handle();
    SharedImageHandle second(first);
    EXPECT_EQ(mEntry.mRefCount, 2);
    EXPECT_EQ(second.GetImage(), &mImage);

    first.Release();
    EXPECT_EQ(mEntry.mRefCount, 1);
    EXPECT_EQ(first.GetImage(), nullptr);
    EXPECT_FALSE(mApp.mSharedImagesDirty);

    second.Release();
    EXPECT_EQ(mEntry.mRefCount, 0);
    EXPECT_TRUE(mApp.mSharedImagesDirty);
    // Releasing an empty handle must not lower the count again, or it would fall below 0.
    second.Release();
    EXPECT_EQ(mEntry.mRefCount, 0);
}

TEST_F(SharedImages, AssignmentMovesTheReference)
{
    // Declared before the handles, so it is destroyed after they have released it.
    SharedImageEntry otherEntry{&mImage};
    SharedImageHandle handle = Handle();
    SharedImageHandle other;
    other.mSharedImage = &otherEntry;
    ++otherEntry.mRefCount;

    handle = other;
    EXPECT_EQ(mEntry.mRefCount, 0);
    EXPECT_EQ(otherEntry.mRefCount, 2);
    EXPECT_TRUE(mApp.mSharedImagesDirty);

    // Between handles of the same entry the count never passes through 0.
    mApp.mSharedImagesDirty = false;
    other.Release();
    SharedImageHandle same(handle);
    handle = same;
    EXPECT_EQ(otherEntry.mRefCount, 2);
    EXPECT_FALSE(mApp.mSharedImagesDirty);
}

TEST_F(SharedImages, SelfAssignmentKeepsTheImage)
{
    SharedImageHandle handle = Handle();
    SharedImageHandle& alias = handle;
    // With a single holder, releasing before taking the new reference would drop the count to 0
    // and raise the dirty flag.
    handle = alias;
    EXPECT_EQ(handle.GetImage(), &mImage);
    EXPECT_EQ(mEntry.mRefCount, 1);
    EXPECT_FALSE(mApp.mSharedImagesDirty);

    bool deleted = false;
    SharedImageHandle owner;
    auto* image = new WatchedImage(&deleted);
    owner = image;
    owner.mOwnsUnshared = true;
    SharedImageHandle& itself = owner;
    owner = itself;
    // Assigning the pointer already held must not delete it first, or the handle would keep a
    // dangling image.
    owner = image;
    EXPECT_FALSE(deleted);
    EXPECT_EQ(owner.GetImage(), image);
}

TEST_F(SharedImages, UnsharedImages)
{
    bool deleted = false;
    {
        SharedImageHandle handle = Handle();
        auto* image = new WatchedImage(&deleted);
        handle = image; // releases the shared reference first
        EXPECT_EQ(mEntry.mRefCount, 0);
        // Assigning a raw pointer does not by itself pass ownership, as the last block shows, so
        // the flag is set afterwards.
        handle.mOwnsUnshared = true;
        EXPECT_EQ(handle.GetImage(), image);

        // A copy takes only shared references.
        const SharedImageHandle copy(handle);
        EXPECT_EQ(copy.GetImage(), nullptr);
    }
    EXPECT_TRUE(deleted) << "an owned unshared image goes with its handle";

    bool kept = false;
    WatchedImage notOwned(&kept);
    {
        SharedImageHandle handle;
        // The image lives on the stack, so a delete by the handle would be an error. `kept` is
        // read before the image's own destructor sets it.
        handle = &notOwned;
    }
    EXPECT_FALSE(kept);
}

} // namespace
