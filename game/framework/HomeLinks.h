#pragma once
// How screens above the home screen hand back to it. The in-game and result
// screens live in a folder that cannot name the home screen's class, so they
// ask through here; the home screen "DeskTopUI" connects as the owner of the
// signal when it is made.
//
//   HomeLinks::ShowHome(equalitys::TableType::Daily, true);   // after a daily win

#include "game/base/Signal.h"
#include "game/base/SingletonBase.h"
#include "game/board/model/Equalitys.h"
#include "game/framework/UIManager.h"

class HomeLinks : public SingletonBase<HomeLinks> {
public:
    // The home screen switches to a tab (DeskTopUI::TableTypeChange(tab, ani)).
    Signal<equalitys::TableType, bool> TableTypeWanted;

    // Shows the home screen on the bottom layer when it is not open, then
    // switches it to `tab`; the arrival animation `ani` plays only on a home
    // screen that was already open (a fresh one has nothing to animate yet).
    static void ShowHome(equalitys::TableType tab, bool ani) {
        UIManager& ui = UIManager::Instance();
        if (ui.IsOpen("DeskTopUI")) {
            Instance().TableTypeWanted.Raise(tab, ani);
            return;
        }
        ui.ShowPanel<BasePanel>("DeskTopUI", UIManager::UIM_layer::Bottom, [tab](BasePanel*) {
            Instance().TableTypeWanted.Raise(tab, false);
        });
    }

private:
    friend class SingletonBase<HomeLinks>;
    HomeLinks() = default;
};
