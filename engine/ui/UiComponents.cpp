/*
 * Ties each UI component type to the string name that templates use for it. RegisterUiComponents
 * walks the list, and Add hands each pair to ComponentRegistry. The names are distinct, so the
 * order of the calls does not matter.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {

template <typename T>
void Add(const char* name) {
    // The check is by name alone: if "Image" is already registered, with whatever type, that entry
    // stays.
    if (!ComponentRegistry::Has(name)) ComponentRegistry::Register<T>(name);
}

}  // namespace

// The names are spelled out, not derived from the types, so renaming a class keeps its template
// name until the string is changed too.
void RegisterUiComponents() {
    Add<Canvas>("Canvas");
    Add<Image>("Image");
    Add<Text>("Text");
    Add<CanvasGroup>("CanvasGroup");
    Add<RectMask>("RectMask");
    Add<EventSystem>("EventSystem");
    Add<Button>("Button");
    Add<Toggle>("Toggle");
    Add<ToggleGroup>("ToggleGroup");
    Add<Slider>("Slider");
    Add<Scrollbar>("Scrollbar");
    Add<ScrollView>("ScrollView");
    Add<InputField>("InputField");
    Add<PointerEvents>("PointerEvents");
    Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    Add<GridLayoutGroup>("GridLayoutGroup");
    Add<ContentSizeFitter>("ContentSizeFitter");
    Add<LayoutElement>("LayoutElement");
    Add<PagedScrollSnap>("PagedScrollSnap");
}

}  // namespace engine
