/*
 * Plays the win celebration in two strands that run side by side: a tween sequence for the star
 * and the wave, and particle systems whose settings are changed by two delayed calls while they
 * fly. OnCreate copies the template's particle settings and connects to ScreenLinks, whose signals
 * lead to StartParticle and ClearAll. The delayed calls write into the live settings, so each
 * start first puts the kept copies back. A template reference may be null, so each is checked
 * before it is used.
 */
#include "game/effects/GameWinParticle.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "game/framework/ScreenLinks.h"

void GameWinParticle::ReadFields(const engine::TemplateFields& f) {
    LeftPar = f.Component<engine::ParticleSystem>("LeftPar");
    LeftSPar = f.Component<engine::ParticleSystem>("LeftSPar");
    RightPar = f.Component<engine::ParticleSystem>("RightPar");
    RightSPar = f.Component<engine::ParticleSystem>("RightSPar");
    Cofftt = f.Component<engine::ParticleSystem>("Cofftt");
    CentorSquare = f.Component<engine::ParticleSystem>("CentorSquare");
    Star = f.Component<engine::Image>("Star");
    Wave = f.Component<engine::Image>("Wave");
    f.Read("Red", Red);
    f.Read("Red_None", Red_None);
    f.Read("Pop", Pop);
    f.Read("Pop_None", Pop_None);
    f.Read("ScaleUpTime", ScaleUpTime);
    f.Read("ScaleDownTime1", ScaleDownTime1);
    f.Read("ScaleDownTime2", ScaleDownTime2);
    f.Read("WaveUpTime", WaveUpTime);
    f.Read("WaveColorDownTime", WaveColorDownTime);
    f.Read("FirstDisTime", FirstDisTime);
    f.Read("SecondDisTime", SecondDisTime);
}

void GameWinParticle::OnCreate() {
    // Must run before a start can change the settings, or the kept copies would hold the slowed,
    // drifting values instead of the template's.
    KeepTemplateSettings();
    // The result screen asks for its celebration by the area it plays over.
    ScreenLinks& links = ScreenLinks::Instance();
    links.WinCelebrationStart.Connect(this, [this](engine::SceneObject* area) {
        // The signal carries the area to celebrate in, and this component answers when its object
        // is that area or lies somewhere below it. A null area starts nothing.
        if (area && (area == Object() || area->IsAncestorOf(Object()))) StartParticle();
    });
    links.WinCelebrationClear.Connect(this, [this] { ClearAll(); });
}

void GameWinParticle::KeepTemplateSettings() {
    // Emptied first so that a repeated call does not list a system twice.
    kept_.clear();
    for (engine::ParticleSystem* ps : Systems()) kept_.emplace_back(ps, ps->settings());
}

std::vector<engine::ParticleSystem*> GameWinParticle::Systems() const {
    std::vector<engine::ParticleSystem*> out;
    for (engine::ParticleSystem* ps :
         {LeftPar, LeftSPar, RightPar, RightSPar, Cofftt, CentorSquare})
        if (ps) out.push_back(ps);
    return out;
}

// The confetti is left out because StartParticle slows it earlier and gives it a weaker gravity of
// its own.
std::vector<engine::ParticleSystem*> GameWinParticle::Drifting() const {
    std::vector<engine::ParticleSystem*> out;
    for (engine::ParticleSystem* ps : {LeftPar, LeftSPar, RightPar, RightSPar, CentorSquare})
        if (ps) out.push_back(ps);
    return out;
}

void GameWinParticle::StartParticle() {
    // The slowing and drifting of an earlier start stay behind.
    if (kept_.empty()) KeepTemplateSettings();
    // Systems that were null when the copies were taken have no entry here, so the pointers need
    // no check.
    for (auto& [ps, settings] : kept_) ps->settings() = settings;

    engine::SceneObject* self = Object();
    // With the default times the star swells until 0.25 s and shrinks until 0.40 s, the callback
    // fires, and after a 0.02 s gap the wave grows from 0.42 s to 0.92 s and fades until 1.22 s.
    // Append puts a step after the ones before it; Join runs it alongside the last appended one.
    seq_ = engine::Sequence::Create();
    if (Star) {
        engine::SceneObject* star = Star->Object();
        Star->SetColor(Red);
        seq_.Append(engine::tween::Scale(star, 3.0f, ScaleUpTime));
        seq_.Join(engine::tween::ColorTo(Star, Red, ScaleUpTime));
        seq_.Append(engine::tween::Scale(star, 1.0f, ScaleDownTime1));
        seq_.Join(engine::tween::ColorTo(Star, Pop_None, ScaleDownTime1));
    }
    // The callback fires later, when the image or the system may already be gone, so it holds weak
    // handles and checks them instead of keeping raw pointers.
    engine::Weak<engine::Image> wave(Wave);
    engine::Weak<engine::ParticleSystem> centre(CentorSquare);
    seq_.AppendCallback([wave, centre, pop = Pop] {
        if (engine::Image* w = wave.Get()) w->SetColor(pop);
        if (engine::ParticleSystem* c = centre.Get()) c->Play();
    });
    seq_.AppendInterval(0.02f);
    if (Wave) {
        seq_.Append(engine::tween::Scale(Wave->Object(), 4.0f, WaveUpTime));
        // Joins the wave's growth, so it must follow the Append above. Without a wave there is
        // nothing to join, and the branch below appends the same shrink as a step of its own.
        if (Star) seq_.Join(engine::tween::Scale(Star->Object(), 0.0f, ScaleDownTime2));
        seq_.Join(engine::tween::ColorTo(Wave, Red_None, WaveColorDownTime));
        seq_.Append(engine::tween::Fade(Wave, 0, WaveColorDownTime));
    } else if (Star) {
        seq_.Append(engine::tween::Scale(Star->Object(), 0.0f, ScaleDownTime2));
    }
    // Ties the sequence to this object so that it does not outlive it; the two timers below are
    // linked in the same way.
    seq_.SetLink(self);

    for (engine::ParticleSystem* ps :
         {LeftPar, RightPar, RightSPar, LeftSPar, Cofftt, CentorSquare})
        if (ps) ps->Play();

    engine::Weak<engine::ParticleSystem> confetti(Cofftt);
    // Drops timers that have finished, so the list does not grow with each start. Those still
    // running from an earlier start stay in it, where ClearAll can reach them.
    std::erase_if(timers_, [](const engine::Tween& t) { return !t.IsActive(); });
    timers_.push_back(engine::tween::DelayedCall(FirstDisTime, [confetti] {
                          if (engine::ParticleSystem* c = confetti.Get())
                              c->settings().limitVelocity = true;
                      }).SetLink(self));
    std::vector<engine::Weak<engine::ParticleSystem>> drifting;
    for (engine::ParticleSystem* ps : Drifting()) drifting.emplace_back(ps);
    timers_.push_back(
        engine::tween::DelayedCall(FirstDisTime + SecondDisTime, [drifting, confetti] {
            for (const auto& w : drifting)
                if (engine::ParticleSystem* ps = w.Get()) {
                    ps->settings().noise = true;
                    ps->settings().limitVelocity = true;
                    ps->settings().gravityModifier = 0.2f;
                }
            // The confetti's velocity limit is already on from the first timer, so just its
            // gravity changes here.
            if (engine::ParticleSystem* c = confetti.Get()) c->settings().gravityModifier = 0.02f;
        }).SetLink(self));
}

void GameWinParticle::ClearAll() {
    // The sequence and timers have to go as well as the particles: a sequence left running would
    // colour the wave and play the centre burst again after the clearing.
    seq_.Kill();
    for (engine::Tween& t : timers_) t.Kill();
    timers_.clear();
    for (engine::ParticleSystem* ps : Systems()) {
        ps->Stop(true);
    }
    if (Wave) Wave->SetAlpha(0);
    if (Star) Star->SetAlpha(0);
}
