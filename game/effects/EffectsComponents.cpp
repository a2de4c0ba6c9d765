/*
 * Pairs nine component classes with text names, each spelled like its class, in one function that
 * makes a registration call per class.
 */
#include "game/effects/EffectsComponents.h"

#include "game/base/RegisterComponent.h"
#include "game/effects/Coin.h"
#include "game/effects/CoinMsg.h"
#include "game/effects/DiffusionButton.h"
#include "game/effects/DotweenSequenceExample.h"
#include "game/effects/Fireworks.h"
#include "game/effects/FontCurve.h"
#include "game/effects/GameWinParticle.h"
#include "game/effects/ParticleDirectionController.h"
#include "game/effects/TextSpacing.h"

// A new effect component needs its header included above and a line here. The string is the key
// templates use, so renaming it cuts off templates that hold the old name.
void RegisterEffectsComponents() {
    RegisterComponentOnce<Coin>("Coin");
    RegisterComponentOnce<CoinMsg>("CoinMsg");
    RegisterComponentOnce<DiffusionButton>("DiffusionButton");
    RegisterComponentOnce<DotweenSequenceExample>("DotweenSequenceExample");
    RegisterComponentOnce<Fireworks>("Fireworks");
    RegisterComponentOnce<FontCurve>("FontCurve");
    RegisterComponentOnce<GameWinParticle>("GameWinParticle");
    RegisterComponentOnce<ParticleDirectionController>("ParticleDirectionController");
    RegisterComponentOnce<TextSpacing>("TextSpacing");
}
