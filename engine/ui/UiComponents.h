#pragma once
// Puts every UI component into the component registry under its plain name
// ("Image", "Text", "Button", ...), so templates can attach them. Call once
// at start-up, before the first template is built; names already registered
// are left as they are, so calling again is harmless.

namespace engine {

void RegisterUiComponents();

}  // namespace engine
