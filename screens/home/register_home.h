#pragma once
// Registration of the home screen and of the actor classes its package binds.

namespace wh {

class ClassRegistry;
class Random;
class ScreenRegistry;

// Registers "HomeScreen": made from the home package's library. `random` is the wanderers'
// random source (it must outlive every screen made); nullptr gives each screen its own seeded
// source.
void registerHomeScreen(ScreenRegistry& screens, Random* random = nullptr);

}  // namespace wh
