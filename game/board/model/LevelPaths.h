#pragma once
// Where a board's layout file lives among the shipped resources, and the check
// that keeps a path read from an editable file (a recipe's name, a saved
// board's layout path) inside the resource root.

#include <string>
#include <string_view>

#include "game/board/model/Equalitys.h"

namespace boardmodel {

// True when `path` may name a resource: not empty, relative (no leading "/"
// and no drive letter), no ".." part, no backslash and no NUL. A path that
// fails counts as a missing resource.
bool IsConfinedPath(std::string_view path);

// The layout file of a difficulty pool's recipe: "Board/ModeSelect/<mode>/Level-<id>".
// A saved daily or Endless board without a path is rebuilt from here.
std::string ModeSelectLayoutPath(equalitys::Mode mode, int id);

// The layout file of a guide board's recipe: "Board/Guide/" + the recipe's name.
std::string GuideLayoutPath(std::string_view name);

}  // namespace boardmodel
