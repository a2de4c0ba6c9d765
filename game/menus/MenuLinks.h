#pragma once
// What the menus ask of screens that sit beside them: the home screen
// switches to its Home tab, an open board's timer resumes. Those screens
// connect as owners when they are made; until one does, asking does nothing.
//
//   MenuLinks::Instance().HomeTabWanted.Connect(this, [this] { TableTypeChange(Home, false); });

#include "game/base/Signal.h"
#include "game/base/SingletonBase.h"

class MenuLinks : public SingletonBase<MenuLinks> {
public:
    // A menu closed over the home screen: it shows its Home tab again.
    Signal<> HomeTabWanted;
    // The settings closed over a board: its timer runs on.
    Signal<> BoardTimerResume;

private:
    friend class SingletonBase<MenuLinks>;
    MenuLinks() = default;
};
