#include "game/board/BoardComponents.h"

void RegisterBoardComponents() {}
