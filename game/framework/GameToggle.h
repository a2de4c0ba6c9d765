#pragma once
// A toggle drawn by switching its image between two pictures, on an object
// that also carries a Button and an Image (the language list's entries).
// Clicking it flips it; its group unchecks the others.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

class GameToggle : public engine::Component {
public:
    std::string checkSprite;
    std::string uncheckSprite;
    bool check = false;
    // Called with the new state and whether the player caused it.
    std::function<void(bool, bool)> onToggle;
    bool toggleEnable = true;

    // Sets the state and repaints; onToggle runs only when the state changed.
    virtual void SetCheck(bool value, bool fromUser);
    // Shows the picture of the current state.
    void UpdateEx();
    bool ToggleEnable() const { return toggleEnable; }
    void SetToggleEnable(bool on);
    void Toggle(bool fromUser) { SetCheck(!check, fromUser); }

    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    void OnEnable() override { UpdateEx(); }
};

// An exclusive group of sprite toggles.
class GameToggleGroup : public engine::Component {
public:
    std::vector<engine::Weak<GameToggle>> toggles;

    void AddToggle(GameToggle* toggle);
    // Unchecks every other checked toggle; the given one is left as it is.
    void SetCheckToggle(GameToggle* toggle, bool fromUser);
    std::vector<GameToggle*> GetToggles() const;
};
