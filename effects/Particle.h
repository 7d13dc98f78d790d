// The base of a particle: nothing yet but its virtual destructor.
#pragma once

class C_Particle {
 public:
  virtual ~C_Particle() = default;
};
