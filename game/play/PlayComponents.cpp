#include "game/play/PlayComponents.h"

void RegisterPlayComponents() {}
