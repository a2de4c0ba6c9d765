#pragma once
// Registers the localised text components by name, so templates can attach them.
void RegisterI18nComponents();
