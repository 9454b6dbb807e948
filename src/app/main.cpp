// The quillmoor command: run and check scenes headless, list nodes and types, play in a window.
#include "app/Commands.h"

int main(int argc, char** argv) { return quillmoor_app::Main(argc, argv); }
