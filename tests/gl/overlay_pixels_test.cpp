// The overlay's pixels: rows 10 apart in 16-pixel cells overlap, yet the picture is exactly
// the union of every row's lit glyph pixels, over black and over the red fatigue bar.
#include <string>
#include <vector>

#include "bird/state.h"
#include "draw/draw.h"
#include "platform/font.h"
#include "platform/platform.h"
#include "tests/gl/gl_fixture.h"
#include "tests/support/bird_state.h"

namespace {
struct Row {
    int y;
    std::string text;
};

// Both wings raised to 470 over the body at 480, so all fifteen rows show.
const std::vector<Row> bothWingsUpRows = {
    {0, "X: 320.000000"},
    {10, "Y: 480.000000"},
    {20, "Target Y: 480.000000"},
    {30, "Leftwing: 470.000000"},
    {40, "Right wing: 470.000000"},
    {50, "Target left: 480.000000"},
    {60, "Target right: 480.000000"},
    {70, "Leftcount: 0.00000000"},
    {80, "Right count: 0.00000000"},
    {90, "Leftcount T: 0.00000000"},
    {100, "Right count T: 0.00000000"},
    {110, "0.00000000"},
    {120, "Leftwing flap!"},
    {130, "Rightwing flap!"},
    {460, "Z and M to flap your wings."},
};

// The pixels some row's glyph lights, computed from the font table.
std::vector<bool> unionOfRows(const std::vector<Row>& rows) {
    std::vector<bool> lit(Frame::width * Frame::height, false);
    for (const Row& row : rows)
        for (std::size_t i = 0; i < row.text.size(); ++i) {
            const std::uint8_t* glyph = fontGlyphs[static_cast<unsigned char>(row.text[i]) - 32];
            for (int r = 0; r < fontCellHeight; ++r)
                for (int c = 0; c < fontCellWidth; ++c)
                    if (glyph[r] & (0x80 >> c))
                        lit[(row.y + r) * Frame::width + 8 * static_cast<int>(i) + c] = true;
        }
    return lit;
}

class OverlayPixels : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        resetBirdState();
        Leftwing = 470;
        rightwing = 470;
        // As drawBird leaves it earlier in every frame.
        SetColor(255, 255, 255);
        SetAlpha(1.0f);
        SetBlend(alphaBlend);
    }

    // Every pixel must be white where some row lights it and the background elsewhere.
    template <class Background>
    static void expectUnionOver(const Frame& frame, Background background) {
        std::vector<bool> lit = unionOfRows(bothWingsUpRows);
        int wrong = 0;
        for (int y = 0; y < Frame::height; ++y)
            for (int x = 0; x < Frame::width; ++x) {
                Rgb want = lit[y * Frame::width + x] ? white : background(x, y);
                if (frame.at(x, y) != want && ++wrong <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): want " << want << ", got "
                                  << frame.at(x, y);
            }
        EXPECT_EQ(wrong, 0) << "wrong pixels";
    }
};
} // namespace

// A row drawn later never darkens what an earlier row lit in the cell rows they share.
TEST_F(OverlayPixels, PictureIsTheUnionOfEveryRowsLitPixels) {
    drawFlapStats();
    Frame frame = Frame::read();
    expectUnionOver(frame, [](int, int) { return black; });
    // Not a vacuous picture: the hint's 'Z' stands in its cell at (0, 460).
    EXPECT_EQ(frame.at(1, 462), white);
}

// The red bar lies under the text: white where a glyph is lit, red where it is not.
TEST_F(OverlayPixels, TextOverTheRedBarShowsWhiteOnRed) {
    fatigue = 100;
    drawFatigue();
    drawFlapStats();
    Frame frame = Frame::read();
    expectUnionOver(frame, [](int x, int y) { return x < 10 && y < fatigue ? red : black; });
    int whiteOnBar = 0, redOnBar = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 10; ++x) {
            whiteOnBar += frame.at(x, y) == white;
            redOnBar += frame.at(x, y) == red;
        }
    EXPECT_GT(whiteOnBar, 0);
    EXPECT_GT(redOnBar, 0);
    EXPECT_EQ(whiteOnBar + redOnBar, 1000) << "bar pixels neither white nor red";
}
