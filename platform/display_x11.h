// Inside the platform: what losing the X server does to the process.
#pragma once

// Called by initPlatform before SDL connects to an X display and again once its X11 driver is
// up: from then on a lost connection ends the process at once, with one line on stderr.
void endOnDisplayLoss();
