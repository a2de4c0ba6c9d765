#pragma once
// The celebration of a won board on the result screen: a star swells and
// pops into a wave of colour while bursts from both sides, confetti and a
// centre burst fly, then slow down and drift. The result screen starts it
// once the screen has faded in and clears it as it hides (through
// ScreenLinks: WinCelebrationStart over the area the celebration lies in,
// WinCelebrationClear). Everything it
// starts (its sequence and its two timers) dies with it or with ClearAll.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}  // namespace engine

class GameWinParticle : public engine::Component {
public:
    // The side bursts, the confetti and the centre burst (template references).
    engine::ParticleSystem* LeftPar = nullptr;
    engine::ParticleSystem* LeftSPar = nullptr;
    engine::ParticleSystem* RightPar = nullptr;
    engine::ParticleSystem* RightSPar = nullptr;
    engine::ParticleSystem* Cofftt = nullptr;
    engine::ParticleSystem* CentorSquare = nullptr;
    // The star that swells and the wave it pops into.
    engine::Image* Star = nullptr;
    engine::Image* Wave = nullptr;
    // The star's and the wave's colours, and their see-through ends.
    engine::Color Red{1, 0.35f, 0.35f, 1};
    engine::Color Red_None{1, 0.35f, 0.35f, 0};
    engine::Color Pop{1, 0.8f, 0.3f, 1};
    engine::Color Pop_None{1, 0.8f, 0.3f, 0};
    // Seconds: the star's swell and its two shrinks, the wave's growth and
    // fade, and when the particles slow (after the start) and then drift
    // (that much later again).
    float ScaleUpTime = 0.25f;
    float ScaleDownTime1 = 0.15f;
    float ScaleDownTime2 = 0.3f;
    float WaveUpTime = 0.5f;
    float WaveColorDownTime = 0.3f;
    float FirstDisTime = 0.6f;
    float SecondDisTime = 0.6f;

    // Starts the celebration. A second start while one runs starts another
    // on top of it; each start begins from the template's particle settings.
    void StartParticle();
    // Ends it now: stops its sequence and timers, clears every particle and
    // hides the star and the wave.
    void ClearAll();

    // The celebration's own sequence (empty once it has ended or been cleared).
    const engine::Sequence& sequence() const { return seq_; }
    // The six systems, side bursts first.
    std::vector<engine::ParticleSystem*> Systems() const;

    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;

private:
    // The four side systems and the centre burst: the ones that drift at the end.
    std::vector<engine::ParticleSystem*> Drifting() const;
    void KeepTemplateSettings();

    engine::Sequence seq_;
    std::vector<engine::Tween> timers_;
    // Each system's settings as the template gave them, put back at each start.
    std::vector<std::pair<engine::ParticleSystem*, engine::ParticleSystem::Settings>> kept_;
};
