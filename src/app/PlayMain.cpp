// `krl-play`: the `krl` program with the window built in, which `krl play` hands over to.
#include "app/Play.h"
#include "app/Runner.h"

int main(int argc, char** argv) { return krl::app::Main(argc, argv, &krl::app::Play); }
