/*
 * Implements the platform's drawing and key functions by noting each call in one list, with
 * nothing drawn. Tests read the list through recorder::calls() and steer the key answers through
 * the shared key table, directly or by a script. All of this is global, so recorder::reset() is
 * needed between tests to start clean.
 */
#include "tests/support/recorder.h"

#include <ostream>

#include "platform/platform.h"

std::string AppTitle;

namespace {
std::vector<Call> recorded;
KeyTable table;
std::function<void(KeyTable&)> keyScript;

void record(std::string name, std::vector<double> args, std::string text = {}) {
    recorded.push_back({std::move(name), std::move(args), std::move(text)});
}

// Runs before every key query, so a script can change the table just in time for the answer.
void runScript() {
    if (keyScript)
        keyScript(table);
}
} // namespace

// Text comes first, in quotes: DrawText("hi", 5, 7).
std::ostream& operator<<(std::ostream& out, const Call& call) {
    out << call.name << "(";
    if (!call.text.empty())
        out << '"' << call.text << "\", ";
    for (std::size_t i = 0; i < call.args.size(); ++i)
        out << (i ? ", " : "") << call.args[i];
    return out << ")";
}

namespace recorder {
std::vector<Call>& calls() { return recorded; }
KeyTable& keys() { return table; }
void setScript(std::function<void(KeyTable&)> script) { keyScript = std::move(script); }
// Leaves AppTitle as it is.
void reset() {
    recorded.clear();
    table.clear();
    keyScript = nullptr;
}
} // namespace recorder

void initPlatform() { record("initPlatform", {}); }

std::shared_ptr<TGraphics> Graphics(int width, int height, int depth, int hertz, int flags) {
    record("Graphics", {double(width), double(height), double(depth), double(hertz), double(flags)},
           AppTitle);
    // Keys set before this call are forgotten; set them afterwards or from the script.
    table.clear();
    return std::make_shared<TGraphics>();
}

void Cls() { record("Cls", {}); }
void Flip(int sync) { record("Flip", {double(sync)}); }
void SetColor(int r, int g, int b) { record("SetColor", {double(r), double(g), double(b)}); }
// The float widens unchanged, so 0.1f is recorded as about 0.100000001 and does not equal the
// double 0.1.
void SetAlpha(float alpha) { record("SetAlpha", {alpha}); }
void SetBlend(int mode) { record("SetBlend", {double(mode)}); }
void SetLineWidth(float width) { record("SetLineWidth", {width}); }

void DrawLine(float x, float y, float x2, float y2, int lastPixel) {
    record("DrawLine", {x, y, x2, y2, double(lastPixel)});
}
void DrawOval(float x, float y, float w, float h) { record("DrawOval", {x, y, w, h}); }
void DrawRect(float x, float y, float w, float h) { record("DrawRect", {x, y, w, h}); }
void DrawText(const std::string& text, float x, float y) { record("DrawText", {x, y}, text); }

int KeyHit(int key) {
    // The script runs before the query is recorded, so it sees only the earlier calls in the list.
    runScript();
    record("KeyHit", {double(key)});
    return table.hit(key);
}

int KeyDown(int key) {
    runScript();
    record("KeyDown", {double(key)});
    return table.down(key);
}
