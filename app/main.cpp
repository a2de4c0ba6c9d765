// Numgrid: the desktop program.
#include "engine/core/Log.h"

int main() {
    engine::LogInfo("Numgrid starting");
    return 0;
}
