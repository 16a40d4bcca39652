// Inside the platform: the OpenGL drawing state shared by the window and text code.
#pragma once

// Called by Graphics once the context exists: projection with y down, white, alpha 1,
// line width 1, mask blend, black clear colour.
void resetDrawing(int width, int height);

// Called by Graphics once the context exists: uploads the built-in font for DrawText.
void loadFont();
