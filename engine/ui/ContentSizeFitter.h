#pragma once
// Sizes its object to what it holds: the preferred size of its layout group
// (a list that grows with its rows) or of its text, along either axis.

#include "engine/core/Component.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/LayoutSnapshot.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, PreferredSize };

    Fit horizontalFit() const { return fit_[0]; }
    Fit verticalFit() const { return fit_[1]; }
    void SetHorizontalFit(Fit f) {
        fit_[0] = f;
        LayoutSnapshot::Invalidate();
    }
    void SetVerticalFit(Fit f) {
        fit_[1] = f;
        LayoutSnapshot::Invalidate();
    }

    // Resizes the object now.
    void FitNow();

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    // Fits again only when something it depends on changed.
    void OnLateUpdate() override;

private:
    LayoutSnapshot seen_;
    Fit fit_[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

}  // namespace engine
