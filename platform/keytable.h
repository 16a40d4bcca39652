// The one key-state table behind KeyHit and KeyDown: plain logic, fed by whatever delivers
// key events (the window system in the program, a script in tests).
#pragma once

#include <array>

class KeyTable {
  public:
    static constexpr int codes = 256;

    void clear();                    // every key up, no presses counted
    void press(int code);            // a fresh press; ignored for a key held through focus
    void release(int code);          // also ends a hold through a focus change
    void focusChanged();             // every key up and pending presses dropped
    void heldThroughFocus(int code); // stays up, whatever presses come, until let go
    int hit(int code);               // presses since the last hit(code); resets them
    int down(int code) const;        // 1 while held

  private:
    static bool valid(int code) { return code >= 0 && code < codes; }
    std::array<int, codes> presses{};
    std::array<bool, codes> held{};
    std::array<bool, codes> heldThrough{}; // held across a focus change, not yet let go
};
