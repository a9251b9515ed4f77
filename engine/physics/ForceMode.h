// How AddForce and AddTorque interpret their vector: a force over the step or an instant change,
// with or without the body's mass.
#pragma once

#include <cstdint>

namespace engine {

enum class ForceMode : std::uint8_t {
    Force,           // mass-dependent, acts over the step
    Acceleration,    // mass-independent, acts over the step
    Impulse,         // mass-dependent, instant
    VelocityChange,  // mass-independent, instant
};

}  // namespace engine
