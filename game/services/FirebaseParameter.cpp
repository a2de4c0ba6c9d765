/*
 * Writes an optional number with a decimal point in every locale; 0.1 gives "0.1", while absent,
 * NaN or infinite gives empty text.
 */
#include "game/services/FirebaseParameter.h"

#include <cmath>
#include <sstream>

namespace Brakit::Firebase {

FirebaseParameter::FirebaseParameter(std::string n, std::optional<double> v) : name(std::move(n)) {
    if (!v || !std::isfinite(*v)) return;
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(15);
    out << *v;
    value = out.str();
}

}  // namespace Brakit::Firebase
