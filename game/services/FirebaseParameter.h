#pragma once
// One named parameter of an analytics event. The value is turned into text
// when the parameter is made, so nothing it came from needs to outlive it.

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Brakit::Firebase {

struct FirebaseParameter {
    std::string name;
    std::string value;

    // A whole number as its decimal digits.
    template <typename I>
    requires std::is_integral_v<I> &&(!std::is_same_v<I, bool>)FirebaseParameter(std::string n, I v)
        : name(std::move(n)), value(std::to_string(v)) {}
    // A text, unchanged.
    FirebaseParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    FirebaseParameter(std::string n, const char* v) : name(std::move(n)), value(v ? v : "") {}
    // An optional number: its decimal text when present, else empty.
    FirebaseParameter(std::string n, std::optional<double> v);
};

}  // namespace Brakit::Firebase
