// Reads the program's own picture back from a capture: the overlay's text cell by cell
// against the built-in font, the values it lists, the fatigue bar, and where the bird lies.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/program/model_step.h"
#include "tests/program/x_driver.h"

constexpr int overlayRowCount = 15;
// y of each overlay row: the eleven values, the difference, two messages, the key hint.
constexpr std::array<int, overlayRowCount> overlayRowY{0,  10, 20,  30,  40,  50,  60, 70,
                                                       80, 90, 100, 110, 120, 130, 460};
constexpr int differenceRow = 11, leftMessageRow = 12, rightMessageRow = 13, hintRow = 14;

struct Reading {
    std::array<std::string, overlayRowCount> rows; // as read; '?' for a cell that does not
    BirdState state;                               // the values listed; fatigue from the bar
    bool complete = false;                         // every value row read as a number
    std::vector<std::string> problems;             // every way the frame is not as it must be

    bool leftMessage() const { return !rows[leftMessageRow].empty(); }
    bool rightMessage() const { return !rows[rightMessageRow].empty(); }
    std::string text() const; // the rows, one a line, for failure messages
};

// Each overlay row, cell by cell: the characters that fit the cell's pixels in the rows no
// neighbouring row reaches. Glyphs that differ only in a shared row (' ' and '_', 'g' and
// 'q', 'I' and 'l', 'O' and 'U') fit together; the text expected there decides.
using Cells = std::vector<std::string>;
std::array<Cells, overlayRowCount> readCells(const Capture& c);

// Reads the whole frame and checks it against itself: labels, number texts, the difference
// row, the flap messages against the values, the key hint, the overlay's pixels against the
// font, the red bar, and the bird's points where the values put them.
Reading readFrame(const Capture& c);

// The bird as the values put it: the pixels of the points the drawing must light, and the
// box that holds every lit pixel of it.
std::vector<std::string> birdProblems(const Capture& c, const BirdState& s);
