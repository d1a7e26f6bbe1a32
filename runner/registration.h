// What the runner registers with the app.
#pragma once

namespace shell {
class GameRegistration;
}

namespace runner {
void RegisterRunner(shell::GameRegistration& r);
}
