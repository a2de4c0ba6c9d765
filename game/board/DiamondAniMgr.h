#pragma once
// A component for the cells' animations; it has no behaviour of its own (the
// board's animations belong to the cells and the input manager).

#include "engine/core/Component.h"

class DiamondAniMgr : public engine::Component {};
