#pragma once

#include <functional>

// The system beep. Sounds through the application by default; tests install a counter.
namespace SystemBeep {

void sound();
// Installs what a beep does; an empty function restores the default.
void install(std::function<void()> beep);

} // namespace SystemBeep
