// DrawText over OpenGL: the built-in font as one alpha texture, a textured quad a character.
#include <GL/gl.h>

#include <vector>

#include "platform/draw_gl.h"
#include "platform/font.h"
#include "platform/platform.h"

namespace {
constexpr int atlasColumns = 16, atlasSize = 128; // 16 x 6 cells of 8 x 16 in 128 x 128
GLuint fontTexture = 0;
std::vector<GLfloat> quads; // x, y, s, t per vertex; kept to avoid an allocation per call
} // namespace

// Lit texels have alpha 1, so they take the current colour and alpha; unlit ones alpha 0.
void loadFont() {
    std::vector<GLubyte> texels(atlasSize * atlasSize, 0);
    for (int c = fontFirstChar; c <= fontLastChar; ++c) {
        int cell = c - fontFirstChar;
        int left = cell % atlasColumns * fontCellWidth, top = cell / atlasColumns * fontCellHeight;
        for (int row = 0; row < fontCellHeight; ++row)
            for (int col = 0; col < fontCellWidth; ++col)
                if (fontGlyphs[cell][row] & (0x80 >> col))
                    texels[(top + row) * atlasSize + left + col] = 255;
    }
    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlasSize, atlasSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Only text draws from arrays; shapes go through glBegin, which ignores them.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

// A character outside the font draws nothing but still takes its cell.
void DrawText(const std::string& text, float x, float y) {
    quads.clear();
    const float unit = 1.0f / atlasSize;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int c = static_cast<unsigned char>(text[i]);
        if (c < fontFirstChar || c > fontLastChar)
            continue;
        int cell = c - fontFirstChar;
        float s = cell % atlasColumns * fontCellWidth * unit;
        float t = cell / atlasColumns * fontCellHeight * unit;
        float left = x + i * fontCellWidth, top = y;
        float right = left + fontCellWidth, bottom = top + fontCellHeight;
        float s2 = s + fontCellWidth * unit, t2 = t + fontCellHeight * unit;
        quads.insert(quads.end(), {left, top, s, t, right, top, s2, t, right, bottom, s2, t2, left,
                                   bottom, s, t2});
    }
    if (quads.empty())
        return;
    useFontTexture(true);
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), quads.data());
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), quads.data() + 2);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(quads.size() / 4));
}
