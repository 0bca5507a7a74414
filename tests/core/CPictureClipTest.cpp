/*
 * Cuts rectangles out of a generated picture and compares each clip with what the source formula
 * predicts. Source gives a position its value, Gradient fills a picture with those values, and
 * ExpectClipOf shifts clip coordinates back into the source to know what to expect. Places the
 * source does not cover must read as transparent black. Further tests look at ownership of the
 * pixels, refused input, storage for huge rectangles and an empty source.
 */
#include "support/CPictureClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace drillbook {
namespace {

// The pixel at (x, y) of the test sources: opaque, blue = x, green = y, so every one differs.
std::uint32_t Source(int x, int y) {
    // Position (5, 7) gives 0xFF000705. Both coordinates must stay below 256, or x runs into the
    // green byte and values repeat; the largest source here is 40 by 30.
    return 0xFF000000u | static_cast<std::uint32_t>(y) << 8 | static_cast<std::uint32_t>(x);
}

// A picture made of those pixels.
Picture Gradient(int width, int height) {
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Source(x, y));
    }
    return picture;
}

// Source sets alpha to 0xFF, so an uncovered place cannot pass for source pixel (0, 0), which is
// 0xFF000000.
constexpr std::uint32_t kOutside = 0x00000000u;

// Checks every pixel of `clip` against the source pixel it should hold.
void ExpectClipOf(const PicturePtr& clip, int x, int y, int width, int height, int sourceWidth,
                  int sourceHeight) {
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->Width(), width);
    ASSERT_EQ(clip->Height(), height);
    for (int cy = 0; cy < height; ++cy) {
        for (int cx = 0; cx < width; ++cx) {
            const int sx = x + cx;
            const int sy = y + cy;
            // With a clip starting at (-3, -2), clip pixel (0, 0) falls outside the source and
            // clip pixel (3, 2) is source pixel (0, 0).
            const bool inside = sx >= 0 && sy >= 0 && sx < sourceWidth && sy < sourceHeight;
            ASSERT_EQ(clip->Pixel(cx, cy), inside ? Source(sx, sy) : kOutside)
                << "clip pixel " << cx << "," << cy;
        }
    }
}

TEST(CPictureClip, CopiesTheRectangleIntoANewPicture) {
    struct Case {
        const char* name;
        std::int16_t x, y, cx, cy;
    };
    const std::vector<Case> cases = {
        {"whole source at the origin is an exact copy", 0, 0, 40, 30},
        {"offset rectangle inside", 5, 7, 12, 9},
        {"single pixel at the far corner", 39, 29, 1, 1},
        {"reaching beyond the right and bottom edges", 30, 25, 20, 10},
        {"starting left of and above the source", -3, -2, 8, 6},
        {"wholly outside the source", 100, 100, 4, 4},
        {"larger than the source on every side", -1, -1, 42, 32},
    };
    const Picture source = Gradient(40, 30);
    CPictureClip clipper;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PicturePtr clip = clipper.CreatePictureClip(source.Handle(), c.x, c.y, c.cx, c.cy);
        ExpectClipOf(clip, c.x, c.y, c.cx, c.cy, 40, 30);
    }
}

TEST(CPictureClip, LeavesTheSourceUnchangedAndClippableAgain) {
    const Picture source = Gradient(16, 8);
    const std::vector<std::uint32_t> before = source.Pixels();
    CPictureClip clipper;
    PicturePtr first = clipper.CreatePictureClip(source.Handle(), 2, 1, 6, 4);
    ASSERT_NE(first, nullptr);
    first->SetPixel(0, 0, 0xFFFFFFFFu);  // the clip owns its pixels
    // Freeing the altered clip before the comparison covers both writing to a clip and releasing
    // it.
    first.reset();
    EXPECT_EQ(source.Pixels(), before);
    ExpectClipOf(clipper.CreatePictureClip(source.Handle(), 2, 1, 6, 4), 2, 1, 6, 4, 16, 8);
}

TEST(CPictureClip, GivesNoPictureForANullSourceOrAnEmptySize) {
    const Picture source = Gradient(4, 4);
    CPictureClip clipper;
    EXPECT_EQ(clipper.CreatePictureClip(nullptr, 0, 0, 4, 4), nullptr);
    EXPECT_EQ(clipper.CreatePictureClip(source.Handle(), 0, 0, 0, 4), nullptr);
    EXPECT_EQ(clipper.CreatePictureClip(source.Handle(), 0, 0, 4, -1), nullptr);
}

TEST(CPictureClip, ARectangleFarBeyondTheSourceStoresNoMoreThanTheSourceHolds) {
    const Picture source = Gradient(40, 30);
    // From -20000 the clip reaches to 12766 and spans the whole source; from 10 it overlaps only
    // 30 by 20 pixels of it.
    for (const std::int16_t start : {std::int16_t{-20000}, std::int16_t{10}}) {
        SCOPED_TRACE(start);
        const PicturePtr clip =
            CPictureClip().CreatePictureClip(source.Handle(), start, start, 32767, 32767);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Width(), 32767);
        EXPECT_EQ(clip->Height(), 32767);
        // The clip reports over a billion pixels, so it cannot hold one entry for each; the
        // source's 1200 are the limit.
        EXPECT_LE(clip->Pixels().size(), 40u * 30u);
        // Where the source lies in the clip, and just beside it.
        for (const auto& [sx, sy] : {std::pair{10, 10}, std::pair{39, 29}}) {
            EXPECT_EQ(clip->Pixel(sx - start, sy - start), Source(sx, sy));
        }
        EXPECT_EQ(clip->Pixel(40 - start, 29 - start), kOutside);
        EXPECT_EQ(clip->Pixel(32766, 32766), kOutside);
    }
}

// With a source size of 0 by 0 no position counts as inside, so all six clip pixels must be
// kOutside.
TEST(CPictureClip, ClipsAnEmptySourceToTransparentBlack) {
    const Picture empty;
    const PicturePtr clip = CPictureClip().CreatePictureClip(empty.Handle(), 0, 0, 3, 2);
    ExpectClipOf(clip, 0, 0, 3, 2, 0, 0);
}

}  // namespace
}  // namespace drillbook
