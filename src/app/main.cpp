#include "app/Play.h"
#include "app/Runner.h"

int main(int argc, char** argv) { return krl::app::Main(argc, argv, &krl::app::Play); }
