#include "tests/gl/gl_fixture.h"

#include "platform/platform.h"

TEST_F(GlTest, RectangleWithWholeCornersCoversExactlyItsColumnsAndRows) {
    SetColor(255, 0, 0);
    DrawRect(0, 0, 10, 5);
    Frame frame = Frame::read();
    EXPECT_EQ(frame.count(red), 50);
    EXPECT_EQ(frame.at(9, 4), red);
    EXPECT_EQ(frame.at(10, 4), black);
    EXPECT_EQ(frame.at(9, 5), black);
}
