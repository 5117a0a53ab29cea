#pragma once
// Registration of the home screen and of the actor classes its package binds.

namespace wh {

class ClassRegistry;
class Random;
class ScreenRegistry;
class Trace;

// Registers "HomeScreen": made from the home package's library. `random` is the wanderers'
// random source (it must outlive every screen made); nullptr gives each screen its own seeded
// source. With a `trace`, a screen whose package lacks named objects, the speaker's hit area, the
// sky or the button sound says so in one line when it is made.
void registerHomeScreen(ScreenRegistry& screens, Random* random = nullptr, Trace* trace = nullptr);

}  // namespace wh
