// The one key-state table behind KeyHit and KeyDown: plain logic, fed by whatever delivers
// key events (the window system in the program, a script in tests).
#pragma once

#include <array>
#include <bitset>

class KeyTable {
  public:
    static constexpr int codes = 256;
    using Keys = std::bitset<codes>;

    void clear();             // every key up, no presses counted, nothing held through a change
    void press(int code);     // counts, unless the key is down already or held through a change
    void release(int code);   // also ends a hold through a change
    int hit(int code);        // presses since the last hit(code); resets them
    int down(int code) const; // 1 while held

    // At a change of focus or the window's opening: every key up and pending presses dropped;
    // the keys down at that moment stay released until let go and pressed again. Without the
    // window system's own account, the keys the table has down are taken.
    void focusChanged(const Keys& downNow);
    void focusChanged() { focusChanged(downOrHeldThrough()); }

  private:
    static bool valid(int code) { return code >= 0 && code < codes; }
    Keys downOrHeldThrough() const;
    std::array<int, codes> presses{};
    Keys held;
    Keys heldThrough; // down at the last change and not let go since
};
