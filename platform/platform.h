// The platform layer: everything the program knows of window, drawing, keyboard, pacing,
// images, handles and lists. Coordinates are pixels, origin top-left, y down.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/objects.h"

extern std::string AppTitle; // window title, read once by Graphics

// Thrown when the platform cannot give the program a visible window; the process entry
// reports it on stderr and exits non-zero.
struct StartupFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Called by programStart before anything else: readies the window system and OpenGL driver.
void initPlatform();

// The open window. Called by programStart once; depth 0 means windowed, hertz 60 starts the
// software pacing of Flip(-1). Leaves white, alpha 1, line width 1, mask blend, black clear
// colour, both buffers cleared, the key table cleared and the frame schedule started.
struct TGraphics : Object {};
std::shared_ptr<TGraphics> Graphics(int width, int height, int depth, int hertz, int flags);

void Cls();          // clears the back buffer to the clear colour (black)
void Flip(int sync); // sync -1: sleeps to the next slot of the schedule, presents, no vsync

// SetBlend's modes: mask draws a pixel only where alpha is at least 0.5; alpha mixes by source
// alpha and one minus it; additive adds the colour times its alpha.
constexpr int maskBlend = 1, alphaBlend = 3, additiveBlend = 4;

void SetColor(int red, int green, int blue); // 0..255 each
void SetAlpha(float alpha);                  // 0.0..1.0
void SetBlend(int mode);                     // maskBlend, alphaBlend or additiveBlend
void SetLineWidth(float width);              // pixels; lines only
void SetMaskColor(int red, int green, int blue);

// Aliased line through the centres of pixel (x, y) and (x2, y2); with lastPixel non-zero
// the pixel of the second point is always lit.
void DrawLine(float x, float y, float x2, float y2, int lastPixel);
void DrawOval(float x, float y, float width, float height); // filled, inscribed
void DrawRect(float x, float y, float width, float height); // filled, covers x..x+width-1
void DrawText(const std::string& text, float x, float y);   // 8x16 cells, chars 32..127

// Both first process every pending window-system event. KeyHit returns the presses since
// its previous call for that key and resets them; KeyDown returns 1 while the key is held.
// Codes: 27 Escape, the upper-case ASCII code for a letter, naming the key in that letter's
// place on a US keyboard whatever layout is active; no other key is read, digits included.
constexpr int keyEscape = 27, keyZ = 'Z', keyM = 'M';
int KeyHit(int key);
int KeyDown(int key);

struct TImage : Object {
    int width = 0, height = 0, flags = 0;
    std::unique_ptr<unsigned char[]> rgba; // width * height * 4 bytes, mask applied
};
// Returns no image (nullptr) when the file is missing or cannot be decoded; prints nothing.
std::shared_ptr<TImage> LoadImage(const std::string& path, int flags);

// Provided by the program: the process entry calls it once, with the application's
// directory as the current directory, and exits with status 0 when it returns.
int programStart();
