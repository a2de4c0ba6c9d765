/*
 * Paints a level cell from a recipe it keeps a copy of. Show stores the recipe first, then the
 * lock and star steps read it, so both can be run again alone to repaint the cell without touching
 * its number.
 */
#include "game/menus/LevelDiamond.h"

#include "engine/core/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace levelDiamond {

void LevelDiamond::ReadFields(const engine::TemplateFields& f) {
    if (f.Has("Lock")) Lock = f.Component<engine::Image>("Lock");
    if (f.Has("LevelName")) LevelName = f.Component<engine::Text>("LevelName");
    if (f.Has("First")) First = f.Component<engine::Image>("First");
    if (f.Has("Second")) Second = f.Component<engine::Image>("Second");
    if (f.Has("Third")) Third = f.Component<engine::Image>("Third");
    if (f.Has("BackGround")) BackGround = f.Component<engine::Image>("BackGround");
    f.Read("NotLockBg", NotLockBg);
    f.Read("LockBg", LockBg);
    f.Read("NotLockOnStar", NotLockOnStar);
    f.Read("NotLockOffStar", NotLockOffStar);
    f.Read("LockStar", LockStar);
}

void LevelDiamond::Show(const ::ZTType& type) {
    ZTType = type;
    SetLock();
    if (engine::Text* name = LevelName.Get()) name->SetText(std::to_string(type.id));
    SetStars();
}

void LevelDiamond::SetLock() {
    if (engine::Image* bg = BackGround.Get()) bg->SetSprite(ZTType.isLock ? LockBg : NotLockBg);
    if (engine::Image* lock = Lock.Get()) lock->Object()->SetActive(ZTType.isLock);
}

void LevelDiamond::SetStars() {
    // Missing images stay null in this array and are skipped below, so a template may have fewer
    // than three stars.
    engine::Image* stars[] = {First.Get(), Second.Get(), Third.Get()};
    if (ZTType.isLock) {
        for (engine::Image* s : stars)
            if (s) s->SetSprite(LockStar);
        return;
    }
    int lit = ZTType.starCount;
    // With starCount 2, indexes 0 and 1 are lit and 2 is unlit; with 0 none is lit.
    if (lit < 0 || lit > 3) return;
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->SetSprite(i < lit ? NotLockOnStar : NotLockOffStar);
}

}  // namespace levelDiamond
