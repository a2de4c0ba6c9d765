#pragma once
// Registers the home screen's and menus' components by name, so templates can attach them.
void RegisterMenusComponents();
