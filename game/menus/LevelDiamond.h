#pragma once
// A cell of the level-select grid: the level's number, a lock and up to
// three stars, painted from its recipe.

#include <string>

#include "engine/core/Engine.h"
#include "game/data/model/ZTType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace levelDiamond {

class LevelDiamond : public engine::Component {
public:
    // The level's recipe.
    ::ZTType ZTType;
    engine::Weak<engine::Image> Lock;
    engine::Weak<engine::Text> LevelName;
    engine::Weak<engine::Image> First, Second, Third;
    engine::Weak<engine::Image> BackGround;
    // Pictures of the cell: background unlocked and locked, a lit and an
    // unlit star, and the star of a locked cell.
    std::string NotLockBg, LockBg, NotLockOnStar, NotLockOffStar, LockStar;

    // Shows a recipe: its id, lock and stars.
    void Show(const ::ZTType& type);
    // The background and the lock for the recipe's lock.
    void SetLock();
    // The stars for the recipe: three lock stars when locked, else the first
    // n of three lit for 0 to 3 stars; another count leaves them as they are.
    void SetStars();

    // The references "Lock", "LevelName", "First", "Second", "Third",
    // "BackGround" and the five pictures.
    void ReadFields(const engine::TemplateFields& f) override;
};

}  // namespace levelDiamond

// An empty component kept for the page buttons' templates.
class PreviousNextPageController : public engine::Component {};
