#include "tests/program/frame_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/font.h"

namespace {
constexpr int cellW = fontCellWidth, cellH = fontCellHeight;

const std::array<const char*, 11> labels{
    "X: ",           "Y: ",           "Target Y: ",     "Leftwing: ",
    "Right wing: ",  "Target left: ", "Target right: ", "Leftcount: ",
    "Right count: ", "Leftcount T: ", "Right count T: "};

std::string number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%#.9g", v);
    return text;
}

bool lit(char c, int row, int col) {
    int i = static_cast<unsigned char>(c) - fontFirstChar;
    if (i < 0 || i > fontLastChar - fontFirstChar)
        return false;
    return fontGlyphs[i][row] & (0x80 >> col);
}

// Cell rows that any glyph lights.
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

// The capture's white pixels as font bytes: one byte per pixel row and cell column.
struct Bits {
    int columns = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    explicit Bits(const Capture& c) : columns(c.width / cellW), height(c.height) {
        bytes.assign(static_cast<std::size_t>(columns) * height, 0);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < columns * cellW; ++x)
                if (c.white(x, y))
                    bytes[static_cast<std::size_t>(y) * columns + x / cellW] |=
                        static_cast<std::uint8_t>(0x80 >> (x % cellW));
    }
    std::uint8_t at(int y, int column) const {
        return y < height ? bytes[static_cast<std::size_t>(y) * columns + column] : 0;
    }
};

// Rows 10 pixels apart share pixel rows, where one row's descenders meet the next row's tall
// characters: there the picture holds the union of both. One cell column is read down the
// whole chain of rows at once, keeping for each cell the glyphs that, with some glyphs in
// the other rows, explain every pixel row. Glyphs that differ only in shared rows (' ' and
// '_', 'g' and 'q') can remain together; the text expected there decides.
std::vector<std::string> readChain(const Bits& bits, int column, const std::vector<int>& rowY) {
    const int n = static_cast<int>(rowY.size());
    // Glyph rows that light pixel row p, as (row index, cell row) pairs.
    auto coverers = [&](int p) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < n; ++i)
            if (p - rowY[i] >= band.first && p - rowY[i] <= band.last)
                out.push_back({i, p - rowY[i]});
        return out;
    };
    auto glyphRow = [](int g, int r) { return r >= 0 && r < cellH ? fontGlyphs[g][r] : 0; };
    std::vector<std::vector<int>> candidates(n);
    for (int i = 0; i < n; ++i)
        for (int g = 0; g < glyphCount; ++g) {
            bool fits = true;
            for (int r = band.first; r <= band.last && fits; ++r)
                if (coverers(rowY[i] + r).size() == 1)
                    fits = glyphRow(g, r) == bits.at(rowY[i] + r, column);
            if (fits)
                candidates[i].push_back(g);
        }
    // Whether glyph a in row i - 1 and glyph b in row i together give the shared pixel rows.
    auto joins = [&](int i, int a, int b) {
        for (int p = rowY[i] + band.first; p <= rowY[i - 1] + band.last; ++p)
            if ((glyphRow(a, p - rowY[i - 1]) | glyphRow(b, p - rowY[i])) != bits.at(p, column))
                return false;
        return true;
    };
    // Ways to explain the rows before (forward) and after (backward) each candidate.
    std::vector<std::vector<double>> forward(n), backward(n);
    for (int i = 0; i < n; ++i) {
        forward[i].assign(candidates[i].size(), 0);
        for (std::size_t b = 0; b < candidates[i].size(); ++b) {
            if (i == 0) {
                forward[i][b] = 1;
                continue;
            }
            for (std::size_t a = 0; a < candidates[i - 1].size(); ++a)
                if (forward[i - 1][a] > 0 && joins(i, candidates[i - 1][a], candidates[i][b]))
                    forward[i][b] += forward[i - 1][a];
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        backward[i].assign(candidates[i].size(), 0);
        for (std::size_t a = 0; a < candidates[i].size(); ++a) {
            if (i == n - 1) {
                backward[i][a] = 1;
                continue;
            }
            for (std::size_t b = 0; b < candidates[i + 1].size(); ++b)
                if (backward[i + 1][b] > 0 && joins(i + 1, candidates[i][a], candidates[i + 1][b]))
                    backward[i][a] += backward[i + 1][b];
        }
    }
    std::vector<std::string> out(n);
    for (int i = 0; i < n; ++i)
        for (std::size_t a = 0; a < candidates[i].size(); ++a)
            if (forward[i][a] * backward[i][a] > 0)
                out[i] += static_cast<char>(fontFirstChar + candidates[i][a]);
    return out;
}

bool can(const std::string& cell, char c) { return cell.find(c) != std::string::npos; }

// The cells as far as they read: a character where one fits, '?' where none or several do,
// up to the first two cells that can be blank (no text of the overlay holds two blanks).
std::string shown(const Cells& cells) {
    std::string text;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (can(cells[k], ' ') && k + 1 < cells.size() && can(cells[k + 1], ' '))
            break;
        text += cells[k].size() == 1 ? cells[k][0] : can(cells[k], ' ') ? ' ' : '?';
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

// The pixel a line end lands on: coordinates are pixel centres; a value exactly between two
// pixels may land on either.
std::vector<int> pixelsOf(double v) {
    double centre = v + 0.5;
    int p = static_cast<int>(std::floor(centre));
    if (std::fabs(centre - std::round(centre)) < 1e-3)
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
    Bits bits(c);
    std::vector<int> chain(overlayRowY.begin(), overlayRowY.begin() + hintRow);
    std::array<Cells, overlayRowCount> cells;
    for (int column = 0; column < bits.columns; ++column) {
        std::vector<std::string> read = readChain(bits, column, chain);
        for (int i = 0; i < hintRow; ++i)
            cells[i].push_back(read[i]);
        cells[hintRow].push_back(readChain(bits, column, {overlayRowY[hintRow]})[0]);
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
    for (int i = 0; i < overlayRowCount; ++i)
        reading.rows[i] = shown(cells[i]);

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
        if (number(*fields[i]) != text)
            p.push_back("row \"" + reading.rows[i] + "\": expected the number written as \"" +
                        number(*fields[i]) + "\" (a 32-bit value, %#.9g), got \"" + text + "\"");
    }
    reading.state.fatigue = barHeight(c, p);
    const BirdState& s = reading.state;
    if (reading.complete) {
        std::string difference = number(static_cast<double>(s.leftcountt) - s.rightcountt);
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
            if (reads(cells[row], want))
                reading.rows[row] = want;
            else
                p.push_back("row y " + std::to_string(overlayRowY[row]) + ": expected \"" + want +
                            "\", got \"" + reading.rows[row] + "\"");
        }
    }
    const std::string hint = "Z and M to flap your wings.";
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
