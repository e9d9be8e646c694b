/*
 * Checks that saving a picture throws when the file can't be written, and otherwise leaves a
 * complete PNG.
 */
#include "platform/headless/headless_platform.h"
#include "tests/platform/scratch.h"

namespace pinewood {
namespace {

using Shots = Scratch;

TEST_F(Shots, AreWrittenWholeOrReportedAsNotWritten) {
    HeadlessScreen screen;
    // The first opens but refuses every write as if the disk were full; the second can't be
    // opened.
    for (const char* nowhere : {"/dev/full", "/no/such/directory/shot.png"})
        EXPECT_THROW(screen.savePng(nowhere), std::runtime_error) << nowhere;
    screen.savePng(directory / "shot.png");
    const std::vector<std::uint8_t> png = bytesOf(directory / "shot.png");
    ASSERT_GT(png.size(), 8U);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // A PNG ends with the name of its last chunk and a checksum of four bytes, so a file cut short
    // fails here.
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}

}  // namespace
}  // namespace pinewood
