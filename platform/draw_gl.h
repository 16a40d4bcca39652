// Inside the platform: the OpenGL drawing state shared by the window and text code.
#pragma once

// Called by Graphics once the context exists: projection with y down, white, alpha 1,
// line width 1, mask blend, black clear colour.
void resetDrawing(int width, int height);

// Called by Graphics once the context exists: uploads the built-in font for DrawText.
void loadFont();

// Texturing on for text, off for shapes. Switched only on a change: toggling it for every
// call makes the driver revalidate its state each time.
void useFontTexture(bool on);
