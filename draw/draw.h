// Drawing of one frame's parts, called by drawScreen in this order; each reads the bird
// state and writes nothing of it.
#pragma once

int drawBird();      // head, body and wings; leaves white, alpha 1, alpha blend, width 3
int drawFatigue();   // red bar at the top-left corner, fatigue pixels tall
int drawFlapStats(); // white text overlay of the model's variables
