#pragma once
// Settings for a whole subtree of the canvas: an alpha multiplied into every
// graphic below, whether the controls below respond, and whether the pointer
// can hit anything below at all. Groups multiply down the tree until one that
// ignores its parents.

#include "engine/core/Component.h"
#include "engine/core/TemplateFields.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float a);
    // When false, controls below ignore the pointer (they still block it).
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // When false, the pointer passes through everything below to what lies beneath.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    // When true, groups above this one have no effect on this subtree.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    // The product of the enabled groups' alphas from `object` up.
    static float AlphaAt(const SceneObject* object);
    // Whether the enabled groups from `object` up let controls respond.
    static bool InteractableAt(const SceneObject* object);
    // Whether the enabled groups from `object` up let the pointer hit it.
    static bool BlocksRaycastsAt(const SceneObject* object);

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Brings the look of the controls below in line with a changed group.
    void RefreshControls();

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
