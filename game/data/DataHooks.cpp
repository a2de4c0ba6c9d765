/*
 * Holds the one shared set of hooks, built on first use.
 */
#include "game/data/DataHooks.h"

DataHooks& DataHooks::Get() {
    static DataHooks hooks;
    return hooks;
}
