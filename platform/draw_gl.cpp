// Drawing over legacy OpenGL: colour, alpha, blend, line width, lines, ovals, rectangles.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/draw_gl.h"
#include "platform/platform.h"

namespace {
bool texturing = true; // unknown until the first switch, which must reach the driver
} // namespace

void resetDrawing(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glClearColor(0, 0, 0, 1);
    glPointSize(1);
    useFontTexture(false);
    SetColor(255, 255, 255);
    SetAlpha(1);
    SetLineWidth(1);
    SetBlend(maskBlend);
}

namespace {
float red = 1, green = 1, blue = 1, alpha = 1;

void applyColor() { glColor4f(red, green, blue, alpha); }
} // namespace

void useFontTexture(bool on) {
    if (on == texturing)
        return;
    if (on)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
    texturing = on;
}

void Cls() { glClear(GL_COLOR_BUFFER_BIT); }

void SetColor(int r, int g, int b) {
    red = r / 255.0f;
    green = g / 255.0f;
    blue = b / 255.0f;
    applyColor();
}

void SetAlpha(float a) {
    alpha = a;
    applyColor();
}

void SetBlend(int mode) {
    switch (mode) {
    case maskBlend: // drawn only where alpha is at least one half, unblended
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GEQUAL, 0.5f);
        break;
    case alphaBlend:
        glEnable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case additiveBlend:
        glEnable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    default:
        break;
    }
}

void SetLineWidth(float width) { glLineWidth(width); }

// The half-pixel offset puts whole-number coordinates on pixel centres; GL leaves a line's
// last pixel unlit, hence the point.
void DrawLine(float x, float y, float x2, float y2, int lastPixel) {
    useFontTexture(false);
    glBegin(GL_LINES);
    glVertex2f(x + 0.5f, y + 0.5f);
    glVertex2f(x2 + 0.5f, y2 + 0.5f);
    glEnd();
    if (lastPixel) {
        glBegin(GL_POINTS);
        glVertex2f(x2 + 0.5f, y2 + 0.5f);
        glEnd();
    }
}

// Vertex count grows with size, a multiple of 4 and at least 12; the first vertex is the
// rightmost point, the next ones go up the screen.
void DrawOval(float x, float y, float width, float height) {
    double rx = width / 2.0, ry = height / 2.0;
    double cx = x + rx, cy = y + ry;
    int vertices = std::max(12, static_cast<int>(rx + ry) / 4 * 4);
    useFontTexture(false);
    glBegin(GL_POLYGON);
    for (int i = 0; i < vertices; ++i) {
        double angle = 2 * M_PI * i / vertices;
        glVertex2d(cx + rx * std::cos(angle), cy - ry * std::sin(angle));
    }
    glEnd();
}

void DrawRect(float x, float y, float width, float height) {
    useFontTexture(false);
    glBegin(GL_QUADS);
    glVertex2f(x, y);
    glVertex2f(x + width, y);
    glVertex2f(x + width, y + height);
    glVertex2f(x, y + height);
    glEnd();
}
