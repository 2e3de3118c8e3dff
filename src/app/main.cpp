// `krl`: the game headless. `krl play` is handed to the program with the window, so that a
// headless run loads none of the window system's libraries.
#include "app/Runner.h"

#ifndef KRL_PLAY_PROGRAM
#define KRL_PLAY_PROGRAM nullptr  // a build without a display
#endif

int main(int argc, char** argv) { return krl::app::Main(argc, argv, nullptr, KRL_PLAY_PROGRAM); }
