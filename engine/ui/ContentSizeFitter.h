#pragma once
// Sizes its object to what it holds: the preferred size of its layout group
// (a list that grows with its rows) or of its text, along either axis.

#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, PreferredSize };

    Fit horizontalFit() const { return fit_[0]; }
    Fit verticalFit() const { return fit_[1]; }
    void SetHorizontalFit(Fit f) { fit_[0] = f; }
    void SetVerticalFit(Fit f) { fit_[1] = f; }

    // Resizes the object now.
    void FitNow();

protected:
    void OnLateUpdate() override { FitNow(); }

private:
    Fit fit_[2] = {Fit::Unconstrained, Fit::Unconstrained};
};

}  // namespace engine
