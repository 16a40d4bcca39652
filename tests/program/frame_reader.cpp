// The overlay read back cell by cell against the font on the pixel rows each overlay row has
// to itself, then every check a frame must pass: values, messages, pixels, bar and bird.
#include "tests/program/frame_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/font.h"
#include "tests/support/number_text.h"

namespace {
constexpr int cellW = fontCellWidth, cellH = fontCellHeight;

const std::array<const char*, 11> labels{
    "X: ",           "Y: ",           "Target Y: ",     "Leftwing: ",
    "Right wing: ",  "Target left: ", "Target right: ", "Leftcount: ",
    "Right count: ", "Leftcount T: ", "Right count T: "};

bool lit(char c, int row, int col) {
    int i = static_cast<unsigned char>(c) - fontFirstChar;
    if (i < 0 || i > fontLastChar - fontFirstChar)
        return false;
    return fontGlyphs[i][row] & (0x80 >> col);
}

// Cell rows that any glyph lights: 2 to 12, so rows 10 pixels apart share one pixel row.
struct Band {
    int first = cellH, last = -1;
    Band() {
        for (int c = fontFirstChar + 1; c <= fontLastChar; ++c)
            for (int r = 0; r < cellH; ++r)
                if (fontGlyphs[c - fontFirstChar][r]) {
                    first = std::min(first, r);
                    last = std::max(last, r);
                }
    }
};
const Band band;
constexpr int glyphCount = fontLastChar - fontFirstChar; // 32 to 126: DEL is never drawn

// The cell rows of an overlay row that no other row's glyphs reach: there the picture holds
// this row's glyph alone. The full-pixel check covers the shared rows.
std::vector<int> ownRows(int row) {
    std::vector<int> own;
    for (int r = band.first; r <= band.last; ++r) {
        int y = overlayRowY[row] + r, reaching = 0;
        for (int other : overlayRowY)
            reaching += y - other >= band.first && y - other <= band.last;
        if (reaching == 1)
            own.push_back(r);
    }
    return own;
}

// The capture's white pixels in one cell column and pixel row, as a font byte.
std::uint8_t cellByte(const Capture& c, int column, int y) {
    std::uint8_t byte = 0;
    for (int col = 0; col < cellW && y < c.height; ++col)
        if (c.white(column * cellW + col, y))
            byte |= static_cast<std::uint8_t>(0x80 >> col);
    return byte;
}

bool can(const std::string& cell, char c) { return cell.find(c) != std::string::npos; }

// The cells as far as they read: a character where one fits, the expected one where it is
// among several, '?' otherwise, up to the first two cells that can be blank (no text of the
// overlay holds two blanks).
std::string shown(const Cells& cells, const std::string& expected = "") {
    std::string text;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (can(cells[k], ' ') && k + 1 < cells.size() && can(cells[k + 1], ' '))
            break;
        char want = k < expected.size() ? expected[k] : ' ';
        if (cells[k].size() == 1)
            text += cells[k][0];
        else
            text += can(cells[k], want) ? want : can(cells[k], ' ') ? ' ' : '?';
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Whether the cells can read as the text, followed by a blank.
bool reads(const Cells& cells, const std::string& text) {
    if (cells.size() < text.size())
        return false;
    for (std::size_t k = 0; k < text.size(); ++k)
        if (!can(cells[k], text[k]))
            return false;
    return text.size() == cells.size() || can(cells[text.size()], ' ');
}

// A number's characters from cell `from` on, up to the first cell that can be blank; empty
// when a cell fits no character of a number, or more than one.
std::string numberFrom(const Cells& cells, std::size_t from) {
    static const std::string numberChars = "0123456789.-+e";
    std::string text;
    for (std::size_t k = from; k < cells.size() && !can(cells[k], ' '); ++k) {
        std::string fit;
        for (char c : cells[k])
            if (can(numberChars, c))
                fit += c;
        if (fit.size() != 1)
            return "";
        text += fit;
    }
    return text;
}

struct Box {
    int x0, y0, x1, y1;
    bool inside(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct Point {
    double x, y;
};

// The points of the bird as the drawing computes them from the values.
struct BirdPoints {
    Point spineTop, tailTip, leftTailBase, rightTailBase, body, rightUpper, rightTip, rightLower,
        rightFar, leftUpper, leftTip, leftLower, leftFar;
    explicit BirdPoints(const BirdState& s) {
        double cx = s.centerx, tc = s.targetcenter, tl = s.targetleft, tr = s.targetright;
        int tail = static_cast<int>((static_cast<double>(s.leftcountt) - s.rightcountt) / 2);
        spineTop = {cx, tc - 10};
        tailTip = {cx + tail, tc + 40};
        leftTailBase = {cx - 4, tc + 4};
        rightTailBase = {cx + 4, tc + 4};
        body = {cx, tc};
        rightUpper = {cx + 20, tl};
        rightTip = {cx + 40, tr + s.rightcountt};
        rightLower = {cx + 20, tl + 20};
        rightFar = {cx + 65, rightTip.y + 20};
        leftUpper = {cx - 20, tr};
        leftTip = {cx - 40, tl + s.leftcountt};
        leftLower = {cx - 20, tr + 20};
        leftFar = {cx - 65, leftTip.y + 20};
    }
    std::vector<std::pair<const char*, Point>> ends() const {
        return {{"tail tip", tailTip},
                {"left tail base", leftTailBase},
                {"right tail base", rightTailBase},
                {"body point", body},
                {"right upper joint", rightUpper},
                {"right wing tip", rightTip},
                {"right lower joint", rightLower},
                {"right far tip", rightFar},
                {"left upper joint", leftUpper},
                {"left wing tip", leftTip},
                {"left lower joint", leftLower},
                {"left far tip", leftFar}};
    }
    // Every pixel the bird may light: its points, 3-pixel lines and the head, with a margin.
    Box box() const {
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (auto& [name, p] : ends()) {
            (void)name;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        y0 = std::min(y0, spineTop.y);
        return {static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2,
                static_cast<int>(std::floor(x1)) + 3, static_cast<int>(std::floor(y1)) + 3};
    }
};

// GL snaps vertices to 1/256 of a pixel (llvmpipe's 8 subpixel bits) before it decides which
// pixels a line or point covers, so an end that near a pixel edge may cross it.
constexpr double snapStep = 1.0 / 256;

// The pixel a line end lands on: coordinates are pixel centres; a value within a snapping
// step of the edge between two pixels may land on either.
std::vector<int> pixelsOf(double v) {
    double centre = v + 0.5;
    int p = static_cast<int>(std::floor(centre));
    if (std::fabs(centre - std::round(centre)) <= snapStep)
        return {static_cast<int>(std::round(centre)) - 1, static_cast<int>(std::round(centre))};
    return {p};
}

std::string at(Point p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, %.3f)", p.x, p.y);
    return text;
}

// Fatigue bar: pure red in columns 0 to 9 from the top, under the overlay's white text.
int barHeight(const Capture& c, std::vector<std::string>& problems) {
    int height = 0;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < 10; ++x)
            if (c.red(x, y))
                height = y + 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 10; ++x)
            if (!c.red(x, y) && !c.white(x, y)) {
                problems.push_back("fatigue bar of height " + std::to_string(height) +
                                   " has a gap at (" + std::to_string(x) + ", " +
                                   std::to_string(y) + ")");
                return height;
            }
    for (int y = 0; y < c.height; ++y)
        for (int x = y < height ? 10 : 0; x < c.width; ++x)
            if (c.at(x, y) != Rgb{0, 0, 0} && !c.white(x, y)) {
                problems.push_back("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                   ") is neither black nor white nor in the bar");
                return height;
            }
    return height;
}
} // namespace

std::string Reading::text() const {
    std::string out;
    for (int i = 0; i < overlayRowCount; ++i)
        out += "  y " + std::to_string(overlayRowY[i]) + ": \"" + rows[i] + "\"\n";
    return out;
}

std::array<Cells, overlayRowCount> readCells(const Capture& c) {
    std::array<Cells, overlayRowCount> cells;
    for (int i = 0; i < overlayRowCount; ++i) {
        const std::vector<int> own = ownRows(i);
        for (int column = 0; column < c.width / cellW; ++column) {
            std::uint8_t seen[cellH] = {};
            for (int r : own)
                seen[r] = cellByte(c, column, overlayRowY[i] + r);
            std::string fits;
            for (int g = 0; g < glyphCount; ++g)
                if (std::all_of(own.begin(), own.end(),
                                [&](int r) { return fontGlyphs[g][r] == seen[r]; }))
                    fits += static_cast<char>(fontFirstChar + g);
            cells[i].push_back(fits);
        }
    }
    return cells;
}

std::vector<std::string> birdProblems(const Capture& c, const BirdState& s) {
    std::vector<std::string> problems;
    BirdPoints bird(s);
    auto litNear = [&](Point p) {
        for (int y : pixelsOf(p.y))
            for (int x : pixelsOf(p.x))
                if (x >= 0 && x < c.width && y >= 0 && y < c.height && c.white(x, y))
                    return true;
        return false;
    };
    auto visible = [&](Point p) {
        // Out of the window, or under the red bar, a point cannot show white.
        for (int y : pixelsOf(p.y))
            for (int x : pixelsOf(p.x))
                if (x < 0 || x >= c.width || y < 0 || y >= c.height || (x < 10 && c.red(x, y)))
                    return false;
        return true;
    };
    for (auto& [name, p] : bird.ends())
        if (visible(p) && !litNear(p))
            problems.push_back(std::string(name) + " at " + at(p) + " is not lit");
    // The head: a disc 8 wide whose bottom rests on the body point.
    int hx = static_cast<int>(std::floor(s.centerx)),
        hy = static_cast<int>(std::floor(s.targetcenter)) - 4;
    for (int x : {hx - 3, hx, hx + 2})
        if (hy >= 0 && hy < c.height && x >= 0 && x < c.width && !c.white(x, hy))
            problems.push_back("head pixel (" + std::to_string(x) + ", " + std::to_string(hy) +
                               ") is not lit");
    // The spine reaches 10 above the body point, 2 above the head, and no higher; the pixel
    // of a line's first point is the rasteriser's choice, the one below it is not.
    Point top = bird.spineTop, below{top.x, top.y + 1}, above{top.x, top.y - 2};
    if (visible(below) && !litNear(below))
        problems.push_back("spine not lit at " + at(below) + ", 1 below its top at " + at(top));
    bool wingsLow = s.targetleft >= s.targetcenter - 4 && s.targetright >= s.targetcenter - 4;
    if (wingsLow && visible(above) && above.y > 150 && litNear(above))
        problems.push_back("spine lit at " + at(above) + ", above its top at " + at(top));
    return problems;
}

Reading readFrame(const Capture& c) {
    Reading reading;
    auto& p = reading.problems;
    if (c.empty()) {
        p.push_back("no capture");
        return reading;
    }
    const std::array<Cells, overlayRowCount> cells = readCells(c);
    const std::string hint = "Z and M to flap your wings.";
    for (int i = 0; i < overlayRowCount; ++i)
        reading.rows[i] = shown(cells[i], i < 11 ? labels[i] : i == hintRow ? hint : "");

    float* fields[11] = {
        &reading.state.centerx,     &reading.state.centery,    &reading.state.targetcenter,
        &reading.state.Leftwing,    &reading.state.rightwing,  &reading.state.targetleft,
        &reading.state.targetright, &reading.state.leftcount,  &reading.state.rightcount,
        &reading.state.leftcountt,  &reading.state.rightcountt};
    reading.complete = true;
    for (int i = 0; i < 11; ++i) {
        std::string label = labels[i];
        std::string text = numberFrom(cells[i], label.size());
        bool labelled = true;
        for (std::size_t k = 0; k < label.size() && labelled; ++k)
            labelled = k < cells[i].size() && can(cells[i][k], label[k]);
        if (!labelled) {
            p.push_back("row y " + std::to_string(overlayRowY[i]) + " reads \"" + reading.rows[i] +
                        "\", expected it to begin with \"" + label + "\"");
            reading.complete = false;
            continue;
        }
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') {
            p.push_back("row \"" + reading.rows[i] + "\" holds no number after \"" + label + "\"");
            reading.complete = false;
            continue;
        }
        reading.rows[i] = label + text;
        *fields[i] = static_cast<float>(value);
        if (nineDigits(*fields[i]) != text)
            p.push_back("row \"" + reading.rows[i] + "\": expected the number written as \"" +
                        nineDigits(*fields[i]) + "\" (a 32-bit value, %#.9g), got \"" + text +
                        "\"");
    }
    reading.state.fatigue = barHeight(c, p);
    const BirdState& s = reading.state;
    if (reading.complete) {
        std::string difference = nineDigits(static_cast<double>(s.leftcountt) - s.rightcountt);
        std::string got = numberFrom(cells[differenceRow], 0);
        if (!got.empty())
            reading.rows[differenceRow] = got;
        if (got != difference)
            p.push_back("difference row: expected \"" + difference + "\", got \"" +
                        reading.rows[differenceRow] + "\"");
        // A message shows exactly while its wing is above the body.
        std::string left = s.Leftwing < s.centery ? "Leftwing flap!" : "";
        std::string right = s.rightwing < s.centery ? "Rightwing flap!" : "";
        for (auto [row, want] : {std::pair{leftMessageRow, left}, {rightMessageRow, right}}) {
            if (reads(cells[row], want)) {
                reading.rows[row] = want;
            } else {
                reading.rows[row] = shown(cells[row], want);
                p.push_back("row y " + std::to_string(overlayRowY[row]) + ": expected \"" + want +
                            "\", got \"" + reading.rows[row] + "\"");
            }
        }
    }
    if (reads(cells[hintRow], hint))
        reading.rows[hintRow] = hint;
    else
        p.push_back("row y 460: expected \"" + hint + "\", got \"" + reading.rows[hintRow] + "\"");
    if (!reading.complete)
        return reading;

    // Every white pixel is the overlay's, as the font draws the rows read, or the bird's.
    std::vector<bool> text(c.pixels.size(), false);
    for (int i = 0; i < overlayRowCount; ++i)
        for (std::size_t k = 0; k < reading.rows[i].size(); ++k)
            for (int r = 0; r < cellH; ++r)
                for (int col = 0; col < cellW; ++col) {
                    int x = static_cast<int>(k) * cellW + col, y = overlayRowY[i] + r;
                    if (x < c.width && y < c.height && lit(reading.rows[i][k], r, col))
                        text[static_cast<std::size_t>(y) * c.width + x] = true;
                }
    Box bird = BirdPoints(s).box();
    int stray = 0, missing = 0;
    std::string first;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            bool want = text[static_cast<std::size_t>(y) * c.width + x];
            bool white = c.white(x, y);
            if (want && !white)
                ++missing;
            else if (!want && white && !bird.inside(x, y))
                ++stray;
            else
                continue;
            if (first.empty())
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    if (missing || stray)
        p.push_back(std::to_string(missing) + " pixels of the overlay's text not lit and " +
                    std::to_string(stray) +
                    " lit pixels outside the text and the bird's box, first at " + first);
    for (std::string& problem : birdProblems(c, s))
        p.push_back(problem);
    return reading;
}
